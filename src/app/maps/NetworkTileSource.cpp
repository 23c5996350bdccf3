#include "app/maps/NetworkTileSource.h"

#include "core/BuildConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace qv::app::maps {

namespace {

constexpr int kTransferTimeoutMs = 15'000;
constexpr qint64 kLargestTileBytes = 4 << 20;
constexpr int kMaxRedirects = 3;

// Refuses every cookie both ways, so even a redirect to another host can't
// pick one up or send one.
class NoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

}  // namespace

NetworkTileSource::NetworkTileSource(geo::TileTemplate tiles, std::unique_ptr<TileDiskCache> cache, QObject* parent)
    : TileSource(parent), tiles_(std::move(tiles)), cache_(std::move(cache)), network_(new QNetworkAccessManager(this)) {
    network_->setCookieJar(new NoCookies(network_));
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    network_->setTransferTimeout(kTransferTimeoutMs);
}

NetworkTileSource::~NetworkTileSource() {
    for (QNetworkReply* reply : std::as_const(inFlight_)) {
        reply->disconnect(this);
        reply->abort();
    }
}

QByteArray NetworkTileSource::userAgent() {
    return QByteArray("Quorvel/") + build::version + " (+desktop client)";
}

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
    QNetworkRequest request(QUrl(QString::fromStdString(tiles_.urlFor(key)), QUrl::StrictMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = network_->get(request);
    inFlight_.insert(key.packed(), reply);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kLargestTileBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { finished(reply, key); });
}

void NetworkTileSource::finished(QNetworkReply* reply, const geo::TileKey& key) {
    reply->deleteLater();
    const quint64 id = key.packed();
    inFlight_.remove(id);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        const QByteArray bytes = reply->read(kLargestTileBytes + 1);
        if (bytes.size() <= kLargestTileBytes) image = decodeTile(bytes);
        if (!image.isNull() && cache_) cache_->write(key, bytes);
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

}  // namespace qv::app::maps
