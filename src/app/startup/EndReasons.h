#pragma once
// Every way a program ends says why on stderr, so that an end nobody saw
// coming can be traced: an end signal (SIGTERM, SIGINT, SIGHUP) quits the
// event loop with the status 128 + its number; a crash writes the crashing
// thread's stack and then dies of its signal as before (its core still comes);
// std::terminate says which exception it ended on; a fatal Qt message and an
// exception that escaped an event handler say so; the last window closing
// says so too. Set up by `startProgram` (ProgramStart.h).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <exception>

namespace qv::startup {

// Before the Qt application: the crash and end-signal handlers, the
// terminate handler and the fatal message handler. `command` begins each
// line ("quorvel: …") and must outlive the program (a literal).
void sayWhyProgramsEnd(const char* command);
// With the application made: an end signal received quits its event loop,
// and the last window closing is told.
void quitOnEndSignals(QCoreApplication& app);

// Says which exception escaped the handling of `event` by `receiver`, then
// aborts (the crash handler writes the stack and a core comes).
[[noreturn]] void endOnEscapedException(std::exception_ptr exception, const QObject* receiver, const QEvent* event);

// The program's Qt application: an exception that leaves an event handler
// ends the program with its reason instead of unwinding through Qt's loop.
template <class Base>
class ReportingApplication : public Base {
public:
    using Base::Base;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return Base::notify(receiver, event);
        } catch (...) {
            endOnEscapedException(std::current_exception(), receiver, event);
        }
    }
};

}  // namespace qv::startup
