#pragma once
// PNG files in and out, 8-bit RGBA, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

bool write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba, std::string& error);
bool read_png(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace art
