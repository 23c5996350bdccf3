// The first painted frame as the display sees it: starts a program and prints
// the milliseconds from its launch until its first top-level window was mapped
// and until the first pixels reached that window (an X Damage report), so
// that every program is measured the same way from outside, whatever hooks it
// has of its own.
//
//   first_paint [--timeout SECONDS] [--keep] -- PROGRAM [ARGUMENTS…]
//
// prints "first-paint-ms P map-ms M" and ends the program (unless --keep,
// when it is left running and its pid printed). Exit status 1 when no frame
// came within the timeout (default 20 s), 2 on a usage or display error.
//
// The client watches the root window's new children, so it reads a display
// without a window manager (Xvfb) exactly; under a reparenting window
// manager it sees the frame, not the client's window. A damage object is
// made on each new top-level window as soon as it exists, before the program
// can draw into it; drawing into an unmapped window reaches no pixels, so the
// first report on a mapped window is the first frame.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int usage() {
    std::fprintf(stderr, "usage: first_paint [--timeout SECONDS] [--keep] -- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 20;
    bool keep = false;
    int at = 1;
    for (; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--") {
            ++at;
            break;
        }
        if (argument == "--keep") {
            keep = true;
        } else if (argument == "--timeout" && at + 1 < argc) {
            timeoutSeconds = std::atof(argv[++at]);
        } else {
            return usage();
        }
    }
    if (at >= argc) return usage();

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_paint: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first_paint: the display has no DAMAGE extension\n");
        return 2;
    }
    xcb_discard_reply(connection, xcb_damage_query_version(connection, 1, 1).sequence);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, and waited for: the program must not start before the root
    // reports its new children to us.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootEvents))) {
        std::fprintf(stderr, "first_paint: cannot watch the root window (error %d)\n", error->error_code);
        std::free(error);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t program = fork();
    if (program < 0) {
        std::perror("first_paint: fork");
        return 2;
    }
    if (program == 0) {
        execvp(argv[at], argv + at);
        std::perror("first_paint: exec");
        _exit(127);
    }

    std::set<xcb_window_t> created;
    std::set<xcb_window_t> mapped;
    double mapMs = -1;
    double paintMs = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (paintMs < 0) {
        const double left = timeoutSeconds * 1000 - msSince(start);
        if (left <= 0) break;
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) break;
            int status = 0;
            if (waitpid(program, &status, WNOHANG) == program) {
                std::fprintf(stderr, "first_paint: the program ended before its first frame\n");
                return 1;
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, left < 50 ? static_cast<int>(left) + 1 : 50);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (notify->parent == root && !notify->override_redirect) {
                // An input-only window cannot be watched; the request's error
                // arrives as an event and is passed over below.
                const xcb_damage_damage_t id = xcb_generate_id(connection);
                xcb_damage_create(connection, id, notify->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
                created.insert(notify->window);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (created.count(notify->window)) {
                mapped.insert(notify->window);
                if (mapMs < 0) mapMs = msSince(start);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (mapped.count(notify->drawable)) paintMs = msSince(start);
        }
        std::free(event);
    }

    if (paintMs >= 0) std::printf("first-paint-ms %.1f map-ms %.1f\n", paintMs, mapMs);
    std::fflush(stdout);
    if (keep) {
        std::printf("pid %d\n", static_cast<int>(program));
    } else {
        kill(program, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200 && waitpid(program, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(program, &status, WNOHANG) == 0) {
            kill(program, SIGKILL);
            waitpid(program, &status, 0);
        }
    }
    xcb_disconnect(connection);
    if (paintMs < 0) {
        std::fprintf(stderr, "first_paint: no frame within %.0f s\n", timeoutSeconds);
        return 1;
    }
    return 0;
}
