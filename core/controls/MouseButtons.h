#pragma once

namespace quilmar {

// The button a mouse-down handler is told of (kit::MouseDownHandler): the
// right one asks a control for its help text.
inline constexpr int rightButton = 2;

}
