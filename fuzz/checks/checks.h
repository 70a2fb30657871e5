#pragma once

#include <cstdint>
#include <span>

namespace tolvane::fuzzcheck {

// Each check reads one fuzz input and throws Violation when the code under
// test breaks one of its promises on it.

// ParseEntry against a slow reference: saturation, rounding, and digit-only
// text of any length reading as its decimal value.
void CheckParseEntry(std::span<const std::uint8_t> data);

// The bytes as the JSON text form of property sets: a clear parse error, or
// sets that format back to themselves and load into a spinner as predicted.
void CheckPropertyText(std::span<const std::uint8_t> data);

// A structured property set with values of every kind, loaded into a
// spinner, written back and loaded again.
void CheckPropertySet(std::span<const std::uint8_t> data);

// A sequence of user actions and public-member calls on a shown spinner,
// with the spinner's invariants checked after every step.
void CheckEventSequence(std::span<const std::uint8_t> data);

// The same on the Qt backend off screen, through real Qt events: keys,
// characters, input-method commits, the clipboard, mouse presses and
// releases on the arrows, the track and the text, the wheel, focus moves,
// and a Change handler that hides, disables or destroys what it is in.
void CheckQtEventSequence(std::span<const std::uint8_t> data);

}  // namespace tolvane::fuzzcheck
