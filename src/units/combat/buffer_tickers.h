#pragma once

#include "platform/scene/node.h"

namespace dw {

class buffer;
class skill;
class unit;
struct s_t_buffer;

/// Base of the components through which a buffer acts on a timer. Each lives on a child node of the bearer.
class buffer_ticker : public component {
protected:
    /// Makes the row's skill and calls `tick` at the row's period.
    void begin(const buffer& buff, callback tick);

    std::shared_ptr<skill> m_skill;
    ref<unit> m_bearer;
};

/// Bleeding: hurts the bearer on every tick before which it has moved.
class buffer_liu_xue : public buffer_ticker {
public:
    void init(const buffer& buff);
    void release();

private:
    vec3 m_pos{};
};

/// Applies a skill to the bearer on every tick.
class buffer_interval : public buffer_ticker {
public:
    void init(const buffer& buff);
    void release();
};

/// Strikes a few of the foes around whoever applied the buffer.
class buffer_luo_lei : public buffer_ticker {
public:
    void init(const buffer& buff);
    void release();

private:
    int m_num = 1;
    float m_range = 10;
};

/// The set talent that hurts all foes near its bearer on a timer.
class gune_jin_ji : public component {
public:
    /// Starts the pulse, or stops it while the talent is locked.
    void init(unit& unitex);
    void release();

private:
    ref<unit> m_unit;
    std::shared_ptr<skill> m_skill;
    float m_reach = 0;
};

}  // namespace dw
