#pragma once
// The fonts prepared on a worker while the window's thread starts Qt:
// fontconfig reads its configuration and caches before the application is
// made, then Qt lists the installed fonts, registers the brand faces and
// finds the faces that stand in for others, so that the window's first text
// finds them ready. Fontconfig and Qt's font list lock themselves; what each
// thread keeps of a font (its engines, its glyph caches) is its own, and is
// still made where the text is drawn. Fontconfig's answers for the engines
// the window's thread made before its last first frame are given from the
// list that start kept (FontAnswers) while the application is made, and
// those it lacks are worked out once the brand faces are registered
// (FontMatchesAhead); the list is kept again, with this start's answers.
// The texts the window's thread shaped before the last first frame are
// given from the list that start kept the same way (ShapedTexts), read on
// the same worker after the answers and the work beside them.

#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>

namespace qv::design {

class FontsAhead {
public:
    // Made before the Qt application, on the window's thread: fontconfig
    // starts loading at once, on a worker that stands back (a lower
    // priority) for the window's thread and the display server while Qt
    // starts. `program` names the list of font patterns kept in the cache
    // and their answers. `alongside` is other work of the start done on the
    // same worker once the answers are read (one worker beside the window's
    // thread: with two, the window's thread lost its processor to them while
    // it built the window).
    explicit FontsAhead(std::string_view program, std::function<void()> alongside = {});
    // Waits for the workers.
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // The Qt application exists. Makes sure fontconfig is loaded (a font
    // used before would load a second configuration beside it), then starts
    // a worker at the window thread's own priority for Qt's font list and
    // the brand faces.
    void applicationMade();

    // Tests: waits until the workers are through (the kept answers given,
    // the missing ones being worked out).
    void waitForWorkerForTesting();

private:
    std::string answersKey_;
    // The patterns alone, as builds before the kept answers kept them: removed
    // once this one keeps its own list.
    std::string earlierKey_;
    std::string shapingsKey_;
    std::future<void> configured_;
    std::future<void> answersRead_;  // the kept answers given, or none
    std::shared_future<std::string> fingerprint_;
    std::thread early_;  // fontconfig started, the kept answers read
    std::thread late_;   // once the application exists: Qt's font list and the brand faces
    bool told_ = false;
};

}  // namespace qv::design
