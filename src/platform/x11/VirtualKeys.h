#pragma once

#include <cstdint>
#include <optional>

// The stored shortcut vocabulary (virtual key codes of a US layout) ↔ X keysyms.
namespace VirtualKeys {
std::optional<uint32_t> keysymFor(uint32_t virtualKeyCode);
std::optional<uint32_t> virtualKeyCodeFor(uint32_t keysym);
} // namespace VirtualKeys
