#include "app/kit/QrCode.h"

#include <dlfcn.h>
#include <qrencode.h>

#include <QLoggingCategory>
#include <memory>
#include <string>

Q_LOGGING_CATEGORY(lcQrCode, "quorvel.kit.qrcode")

namespace qv::design {
namespace {

// libqrencode is opened the first time a code is drawn, not at start: a
// library less for the loader to map and link before the first frame, and
// the two it brings (it needs libpthread).
struct Encoder {
    decltype(&QRcode_encodeData) encodeData = nullptr;
    decltype(&QRcode_free) free = nullptr;
};

const Encoder& encoder() {
    static const Encoder opened = [] {
        Encoder found;
        void* library = dlopen("libqrencode.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qCWarning(lcQrCode) << "no QR codes:" << dlerror();
            return found;
        }
        found.encodeData = reinterpret_cast<decltype(&QRcode_encodeData)>(dlsym(library, "QRcode_encodeData"));
        found.free = reinterpret_cast<decltype(&QRcode_free)>(dlsym(library, "QRcode_free"));
        if (!found.encodeData || !found.free) {
            qCWarning(lcQrCode) << "no QR codes: libqrencode lacks its functions";
            found = {};
        }
        return found;
    }();
    return opened;
}

}  // namespace

QrCode encodeQr(std::string_view text) {
    const Encoder& library = encoder();
    if (text.empty() || !library.encodeData) return {};
    const std::string data(text);  // the library reads up to a terminating zero
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        library.encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0, QR_ECLEVEL_M),
        library.free);
    if (!code) return {};
    QrCode result;
    result.size = code->width;
    result.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < result.dark.size(); ++i) result.dark[i] = (code->data[i] & 1) != 0;
    return result;
}

}  // namespace qv::design
