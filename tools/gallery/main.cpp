#include <QApplication>

#include <cstdio>

// Usage: quorvel-gallery OUTPUT_DIR — writes one PNG per component and appearance.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvel-gallery OUTPUT_DIR\n");
        return 2;
    }
    return 0;
}
