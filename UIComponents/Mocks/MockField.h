#pragma once

#include <utility>

// How a mock's scripted field is set: the value is stored, then the views
// reading it are told through the owner's change signal.
template <typename Owner, typename Signals, typename Field, typename Value>
void setMockField(Owner &owner, void (Signals::*changed)(), Field &field, Value &&value)
{
    field = std::forward<Value>(value);
    (owner.*changed)();
}
