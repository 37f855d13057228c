// What the package tests read back from a program run's output folder: screenshots by
// their kind and machine time, and the recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::test {

// The machine time in the name DIR/<prefix><ms>.png (e.g. prefix "hexa-1-end-"), or -1
// when there is no such file.
long shot_ms(const std::string& dir, const std::string& prefix);

// The palette indexes of a screenshot; empty when it cannot be read.
std::vector<std::uint8_t> shot_pixels(const std::string& path);

}  // namespace korvelin::test
