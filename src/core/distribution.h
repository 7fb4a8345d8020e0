#pragma once

namespace dw {

/// The store that this build is made for. It picks the servers, the login road, the ads and the prices.
enum class e_platform { Google, TapTap };

/// The text columns of the language tables, in their order.
enum class e_language { Simplified, English, Tranditional };

}  // namespace dw
