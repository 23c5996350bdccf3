#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "Gallery.h"
#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/SystemPrefs.h"
#include "app/mapview/MapSlot.h"
#include "app/mapview/MapView.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace qv::gallery {

std::vector<Page>& pages() {
    static std::vector<Page> registry;
    return registry;
}

namespace {
using design::Appearance;
using design::Scheme;

struct Variant {
    const char* name;
    Appearance appearance;
    std::optional<Scheme> autoScheme;
};
constexpr Variant kVariants[] = {
    {"light", Appearance::Light, std::nullopt},      {"dark", Appearance::Dark, std::nullopt},
    {"art", Appearance::Art, std::nullopt},          {"space", Appearance::Space, std::nullopt},
    {"auto-light", Appearance::Auto, Scheme::Light}, {"auto-dark", Appearance::Auto, Scheme::Dark},
};
constexpr int kMargin = 16;
constexpr int kSettleMs = 450;  // lets animations run into a visible frame

// The window colour behind the samples, as the shell draws pages.
QColor pageBackground(Appearance appearance, Scheme scheme) {
    switch (appearance) {
        case Appearance::Art:
            return QColor("#f2eee3");
        case Appearance::Space:
            return QColor("#080e1c");
        default:
            return scheme == Scheme::Dark ? QColor("#0a0a09") : QColor("#f4f4f1");
    }
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr int kMapsWaitMs = 5000;
constexpr int kMapsPollMs = 20;

// Whether a map in the frame is not drawn as a member sees it a moment later:
// a map slot makes its live map once the page has been still for a while and
// fades it in, and a map draws its lines on a worker, showing them at the
// paint after the worker is done.
bool mapsPending(const QWidget& frame) {
    const auto mapSlots = frame.findChildren<design::MapSlot*>();
    const bool slotWaits = std::any_of(mapSlots.begin(), mapSlots.end(), [](const design::MapSlot* slot) {
        return slot->isVisible() && slot->ready() &&
               (!slot->showsMap() || (slot->map() && slot->map()->graphicsEffect()));
    });
    const auto maps = frame.findChildren<design::MapView*>();
    return slotWaits || std::any_of(maps.begin(), maps.end(),
                                    [](const design::MapView* map) { return map->isVisible() && map->drawingLines(); });
}

// The frame is never painted on its own (it is not on screen), so it is
// drawn here until its maps are done.
void awaitMaps(QWidget& frame) {
    QElapsedTimer waited;
    waited.start();
    while (mapsPending(frame) && waited.elapsed() < kMapsWaitMs) {
        frame.grab();
        settle(kMapsPollMs);
    }
    if (mapsPending(frame)) std::fprintf(stderr, "gallery: a map was not drawn within %d ms\n", kMapsWaitMs);
}

// Set by --switched-from: every sample is built in this appearance and then
// switched to the one of its picture, so that a comparison with the plain
// pictures shows whatever kept a colour, font or size of the first one.
std::optional<Appearance> switchedFrom;

QImage render(const Page& page, const Variant& variant) {
    design::ScopedAppearance scoped(variant.appearance, variant.autoScheme);
    std::optional<design::ScopedAppearance> first;
    if (switchedFrom) first.emplace(*switchedFrom);
    const Scheme scheme = design::schemeFor(variant.appearance);
    QWidget frame;
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    QPalette colors = frame.palette();
    colors.setColor(QPalette::Window, pageBackground(variant.appearance, scheme));
    frame.setPalette(colors);
    frame.setAutoFillBackground(true);

    QWidget* sample = page.build();
    sample->setParent(&frame);
    sample->ensurePolished();
    QSize size = page.size.isValid() && page.size.width() > 0 ? page.size : sample->sizeHint();
    if (page.size.width() > 0 && page.size.height() <= 0) {
        size.setHeight(sample->hasHeightForWidth() ? sample->heightForWidth(page.size.width())
                                                   : sample->sizeHint().height());
    }
    size = size.expandedTo(QSize(1, 1));
    // A sample that stands for a whole window (the driving view) is drawn without the page around it.
    const int margin = sample->property("qvGalleryWholeWindow").toBool() ? 0 : kMargin;
    sample->setGeometry(margin, margin, size.width(), size.height());
    frame.resize(size + QSize(2 * margin, 2 * margin));
    frame.show();
    settle(kSettleMs);
    if (first) {
        first.reset();
        settle(kSettleMs);
    }
    awaitMaps(frame);

    return frame.grab().toImage();
}

bool save(const QImage& image, const QString& file) {
    const bool saved = image.save(file);
    if (!saved) std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
    return saved;
}

// All variants of one component side by side, each under its name, so that
// one picture shows a component in every appearance.
QImage sheet(const std::vector<QImage>& images) {
    constexpr int kCaption = 18;
    constexpr int kGap = 6;
    int width = kGap, height = 0;
    for (const auto& image : images) {
        width += image.width() + kGap;
        height = std::max(height, image.height());
    }
    QImage result(width, height + kCaption + kGap, QImage::Format_ARGB32);
    result.fill(QColor("#808080"));
    QPainter painter(&result);
    painter.setPen(Qt::white);
    int x = kGap;
    for (std::size_t i = 0; i < images.size(); ++i) {
        painter.drawText(QRect(x, 0, images[i].width(), kCaption), Qt::AlignCenter,
                         QString::fromLatin1(kVariants[i].name));
        painter.drawImage(x, kCaption, images[i]);
        x += images[i].width() + kGap;
    }
    return result;
}
}  // namespace
}  // namespace qv::gallery

// Usage: quorvel-gallery [--switched-from APPEARANCE] OUTPUT_DIR [NAME-FILTER]
// — writes one PNG per component and appearance, and NAME-sheet.png with all
// of them side by side; the filter is a regular expression on the name.
// With --switched-from each sample is built in APPEARANCE first and then
// switched to the picture's appearance (compare with a plain run).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--switched-from")) {
        qv::gallery::switchedFrom = qv::design::parseAppearance(argv[2]);
        argv += 2;
        argc -= 2;
    }
    // An option it does not know (--help among them) is not a folder to fill.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: quorvel-gallery [--switched-from APPEARANCE] OUTPUT_DIR [NAME-FILTER]\n");
        return 2;
    }
    // A private home, so that nothing the samples store reaches the member's files.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qv::Store::configure({std::filesystem::path(home.filePath("config").toStdString()),
                          std::filesystem::path(home.filePath("cache").toStdString()),
                          std::make_shared<qv::MemorySecretStore>(), std::nullopt});
    qv::design::Environment::setSceneActiveForTesting(true);
    qv::design::registeredBrandFonts();

    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "gallery: cannot make %s\n", argv[1]);
        return 1;
    }
    const QRegularExpression filter(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (!filter.isValid()) {
        std::fprintf(stderr, "gallery: bad filter: %s\n", qPrintable(filter.errorString()));
        return 2;
    }
    auto pages = qv::gallery::pages();
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    int written = 0;
    bool ok = true;
    for (const auto& page : pages) {
        if (!page.name.contains(filter)) continue;
        std::vector<QImage> images;
        for (const auto& variant : qv::gallery::kVariants) {
            images.push_back(qv::gallery::render(page, variant));
            const QString file = QStringLiteral("%1-%2.png").arg(page.name, QString::fromLatin1(variant.name));
            ok = qv::gallery::save(images.back(), out.filePath(file)) && ok;
            ++written;
        }
        ok =
            qv::gallery::save(qv::gallery::sheet(images), out.filePath(page.name + QStringLiteral("-sheet.png"))) && ok;
    }
    std::printf("gallery: %d pictures in %s\n", written, argv[1]);
    return ok ? 0 : 1;
}
