/*
 * Turns outside text into one line for a message, escaping control characters byte by byte.
 */
#include "engine/core/Printable.h"

namespace engine {

namespace {
// Counts input bytes, before escaping: 300 newlines come out as 600 characters, with no dots
// added.
constexpr std::size_t kLongest = 300;  // a message names a value, it need not carry all of it
}

std::string Printable(std::string_view text) {
    std::string out;
    const bool cut = text.size() > kLongest;
    if (cut) text = text.substr(0, kLongest);
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would otherwise count as below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
