#include "app/kit/QrCode.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace qv::design {

QrCode encodeQr(std::string_view text) {
    if (text.empty()) return {};
    const std::string data(text);  // the library reads up to a terminating zero
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) return {};
    QrCode result;
    result.size = code->width;
    result.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < result.dark.size(); ++i) result.dark[i] = (code->data[i] & 1) != 0;
    return result;
}

}  // namespace qv::design
