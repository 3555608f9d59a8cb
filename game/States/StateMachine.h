#pragma once

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "States/IState.h"
#include "di/TypeName.h"

namespace States {

class StateMachine {
public:
    virtual ~StateMachine() = default;

    // The new state is current before its Enter runs, so an entry may switch again.
    template <class TState>
    void Enter() {
        if (_state) _state->Exit();
        auto found = States.find(typeid(TState));
        if (found == States.end())
            throw std::out_of_range("The given key '" + Engine::TypeName<TState>() +
                                    "' was not present in the dictionary.");
        _state = found->second;
        _state->Enter();
    }

    IState* Current() const { return _state; }

protected:
    StateMachine() = default;
    std::unordered_map<std::type_index, IState*> States;

private:
    IState* _state = nullptr;
};

}  // namespace States
