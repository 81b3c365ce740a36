#pragma once
// PNG files in and out, 8-bit RGBA, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// The file's bytes; false, with `error` set, when the encoder fails.
bool encode_png(int w, int h, const std::vector<std::uint8_t>& rgba, std::string& bytes, std::string& error);
// Written beside `path` first and renamed over it, so a cut-short run leaves no half picture.
bool write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba, std::string& error);
bool read_png(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace art
