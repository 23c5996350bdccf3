#pragma once
// The gallery's registry: each component is one function that builds a
// sample widget. Register from any source file of the gallery:
//
//   GALLERY_PAGE("card", [] { return new qv::design::Card; });
//
// The widget is rendered in every appearance at its size hint, or at the
// size given as a third argument:
//
//   GALLERY_PAGE("card-row", [] { ... }, QSize(480, 0));   // 0: height for width

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qv::gallery {

struct Page {
    QString name;
    std::function<QWidget*()> build;
    QSize size;  // empty: the widget's size hint
};

std::vector<Page>& pages();

struct Registrar {
    Registrar(const char* name, std::function<QWidget*()> build, QSize size = {}) {
        pages().push_back({QString::fromUtf8(name), std::move(build), size});
    }
};

}  // namespace qv::gallery

#define GALLERY_CONCAT_INNER(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT_INNER(a, b)
#define GALLERY_PAGE(...) static const ::qv::gallery::Registrar GALLERY_CONCAT(galleryPage_, __LINE__)(__VA_ARGS__)
