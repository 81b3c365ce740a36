/*
 * Converts float samples to the bytes of a WAV file in memory, and parses such a file from disk
 * into 16-bit samples. Writing lays down a fixed 44-byte header and then the samples, low byte
 * first. Reading walks the chunks in file order, takes the format from one and returns at the
 * first data chunk, so the format has to come before the data.
 */
#include "sound/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sound {

namespace {

void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
// Starts at the highest byte, since the lowest is stored first. It does no bounds check: callers
// make sure that the bytes exist.
std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

}  // namespace

std::string wav_bytes(const std::vector<float>& samples, int rate) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44: 100 samples give 200
    // data bytes and a size of 236.
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data);
    for (float v : samples) {
        // Clamping comes before the conversion, so a sample beyond full scale clips instead of
        // wrapping to the opposite sign. 1.0 becomes 32767 and -1.0 becomes -32767.
        const long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    return out;
}

std::optional<wav_data> read_wav(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot read the file";
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path.string() + ": not a RIFF WAVE file";
        return std::nullopt;
    }
    wav_data w;
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = get(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk, and the result is the "no
        // audio data" error.
        if (body + size > bytes.size()) break;
        if (id == "fmt " && size >= 16) {
            if (get(bytes, body, 2) != 1) {
                error = path.string() + ": not PCM";
                return std::nullopt;
            }
            w.channels = static_cast<int>(get(bytes, body + 2, 2));
            w.rate = static_cast<int>(get(bytes, body + 4, 4));
            w.bits = static_cast<int>(get(bytes, body + 14, 2));
            have_format = true;
        } else if (id == "data") {
            if (!have_format || w.bits != 16 || w.channels < 1) {
                error = path.string() + ": not 16-bit PCM";
                return std::nullopt;
            }
            // An odd trailing byte is dropped, as the division rounds down.
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), bytes.data() + body, w.samples.size() * 2);   // little-endian host
            return w;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // advances 8 + 5 + 1 = 14. Chunks with other ids are skipped here as well.
        at = body + size + (size & 1);
    }
    error = path.string() + ": no audio data";
    return std::nullopt;
}

}  // namespace sound
