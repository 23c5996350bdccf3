#include "app/mapview/NetworkTileSource.h"

#include <QTimer>

#include "core/BuildConfig.h"
#include "core/http/HttpTransport.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"

namespace qv::design {

namespace {

constexpr std::chrono::milliseconds kTransferTimeout{15'000};
constexpr std::size_t kLargestTileBytes = 4 << 20;
constexpr int kMaxRedirects = 3;

// Redirects are checked here, hop by hop, not left to the transport: it
// cannot tell this machine from another.
const SessionConfig& tileSession() {
    static const SessionConfig config = [] {
        SessionConfig tiles;
        tiles.idleTimeout = kTransferTimeout;
        tiles.followRedirects = false;
        tiles.maxBodyBytes = kLargestTileBytes;
        return tiles;
    }();
    return config;
}

// Where the template itself could point: https anywhere, http only on this
// machine.
bool mayRedirectTo(const Url& target) {
    if (target.scheme() == "https") return true;
    const std::string host = target.host().value_or("");
    return target.scheme() == "http" && (host == "localhost" || host == "127.0.0.1" || host == "[::1]");
}

// The tile's bytes; none for any failure. Runs on a transfer thread.
std::optional<std::string> download(std::string address, const std::string& userAgent) {
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        HttpRequest request;
        request.url = address;
        request.timeout = kTransferTimeout;
        request.headers = {{"User-Agent", userAgent}};
        HttpResponse response = performRequest(request, tileSession());
        if (response.status == 200) return std::move(response.body);
        const auto location = response.header("Location");
        if (response.status < 300 || response.status > 399 || !location) return std::nullopt;
        const auto current = Url::parse(address);
        const auto next = current ? current->resolve(*location) : std::nullopt;
        if (!next || !mayRedirectTo(*next)) return std::nullopt;
        address = next->text();
    }
    return std::nullopt;
}

}  // namespace

NetworkTileSource::NetworkTileSource(geo::TileTemplate tiles, std::unique_ptr<TileDiskCache> cache, QObject* parent)
    : TileSource(parent), tiles_(std::move(tiles)), cache_(std::move(cache)) {
    transfers_.setMaxThreadCount(kMaxInFlight);
}

NetworkTileSource::~NetworkTileSource() {
    stop_.request_stop();
    transfers_.waitForDone();
}

QByteArray NetworkTileSource::userAgent() { return QByteArray("Quorvel/") + build::version + " (+desktop client)"; }

void NetworkTileSource::answer(const geo::TileKey& key, const QImage& image) {
    // Always later than the request, as the interface promises.
    QTimer::singleShot(0, this, [this, key, image] {
        if (image.isNull())
            emit tileFailed(key);
        else
            emit tileLoaded(key, image);
    });
}

void NetworkTileSource::request(const geo::TileKey& key) {
    const quint64 id = key.packed();
    if (inFlight_.contains(id) || waiting_.contains(key)) return;
    if (cache_) {
        if (auto entry = cache_->read(key)) {
            QImage image = decodeTile(entry->bytes);
            if (image.isNull()) {
                cache_->remove(key);  // broken on disk: fetch it again
            } else if (!entry->stale) {
                answer(key, image);
                return;
            } else {
                staleBytes_.insert(id, entry->bytes);
            }
        }
    }
    const auto failed = failedAt_.constFind(id);
    if (failed != failedAt_.constEnd() && failed->elapsed() < kRetryAfterMs) {
        answer(key, decodeTile(staleBytes_.take(id)));
        return;
    }
    waiting_.append(key);
    startNext();
}

void NetworkTileSource::startNext() {
    while (inFlight_.size() < kMaxInFlight && !waiting_.isEmpty()) fetch(waiting_.takeLast());  // newest first
}

void NetworkTileSource::fetch(const geo::TileKey& key) {
    inFlight_.insert(key.packed());
    transfers_.start(
        [this, key, address = tiles_.urlFor(key), stop = stop_.get_token(), agent = userAgent().toStdString()] {
            std::optional<std::string> bytes;
            try {
                CancellationScope scope(stop);
                bytes = download(address, agent);
            } catch (...) {
                // Offline, refused or cancelled: the tile is simply not there.
            }
            // The destructor waits for this thread, so `this` is alive here; a
            // call queued to it is dropped once it is gone.
            QMetaObject::invokeMethod(
                this, [this, key, bytes] { finished(key, bytes); }, Qt::QueuedConnection);
        });
}

void NetworkTileSource::finished(const geo::TileKey& key, const std::optional<std::string>& bytes) {
    const quint64 id = key.packed();
    inFlight_.remove(id);
    QImage image;
    if (bytes) {
        const QByteArray data(bytes->data(), qsizetype(bytes->size()));
        image = decodeTile(data);
        if (!image.isNull() && cache_) cache_->write(key, data);
    }
    if (image.isNull()) {
        failedAt_[id].start();
        image = decodeTile(staleBytes_.value(id));  // offline: an old tile beats none
    }
    staleBytes_.remove(id);
    if (image.isNull())
        emit tileFailed(key);
    else
        emit tileLoaded(key, image);
    startNext();
}

}  // namespace qv::design
