/*
 * Defines what a state does when it becomes active or is left.
 */
#pragma once

namespace States {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace States
