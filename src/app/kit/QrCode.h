#pragma once
// A QR code's modules from a text (a link handed to a phone). The encoding is
// libqrencode's, at error correction level M with 8-bit data, so that any
// link, with its query, reads back unchanged.

#include <string_view>
#include <vector>

namespace qv::design {

struct QrCode {
    int size = 0;            // modules per side; 0 when the text does not fit
    std::vector<bool> dark;  // row by row, `size` × `size`

    bool empty() const { return size == 0; }
    bool at(int x, int y) const { return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)]; }
};

// The code of `text`; empty for an empty text or one too long for a code.
QrCode encodeQr(std::string_view text);

}  // namespace qv::design
