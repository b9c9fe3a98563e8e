#pragma once

#include <cstdint>
#include <span>

// What each fuzzer does with one input, apart from libFuzzer, so that the seed corpus is replayed
// through the same code in every build. Each aborts where a reader breaks its own contract.
namespace tk::fuzz {

// The PNG file `input` through the screenshot reader; whether it gave a picture.
bool FuzzPngInput(std::span<const std::uint8_t> input);
// `input`'s lines as an XPM array through the XPM reader; whether it gave a picture.
bool FuzzXpmInput(std::span<const std::uint8_t> input);

}  // namespace tk::fuzz
