#include "app/startup/ProgramStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/store/CacheFiles.h"
#include "core/url/ServerAddress.h"

namespace qv::startup {

ServerChoice chooseServer(const std::optional<std::string>& option, const std::optional<std::string>& environment) {
    ServerChoice choice;
    if (option) {
        if (const auto given = ServerAddress::read(*option); !given.address)
            choice.refusal = "--server: " + given.error;
        else
            choice.server = option;
        return choice;
    }
    if (!environment || environment->empty()) return choice;
    // A setting of the session, not of this launch: said, and the run goes on
    // on the stored server (the override takes an unusable text as none).
    choice.server = environment;
    if (const auto given = ServerAddress::read(*environment); !given.address)
        choice.notice = "not using QUORVEL_SERVER_URL: " + given.error;
    return choice;
}

std::vector<std::string> earlierKeptFiles() {
    std::vector<std::string> keys;
    for (const char* program : {"quorvel", "quorvel-widgets", "quorvel-share"})
        for (const char* kind :
             {"fonts.answers.", "fonts.asked.", "shapings.kept.", "glyphs.kept.", "outlines.kept.", "pictures.kept."})
            keys.push_back(std::string(kind) + program);
    return keys;
}

void removeEarlierKeptFiles() {
    for (const auto& key : earlierKeptFiles()) cachefiles::remove(key);
}

std::optional<int> takeCommandLine(const QCoreApplication& app, QCommandLineParser& options,
                                   const ProgramStart& start) {
    QCommandLineOption serverOption("server", "The Quorvel server's address (this run only).", "URL");
    options.addOption(serverOption);
    if (start.addOptions) start.addOptions(options);
    options.process(app);

    std::optional<std::string> environment;
    if (const char* value = std::getenv("QUORVEL_SERVER_URL")) environment = value;
    const ServerChoice choice = chooseServer(
        options.isSet(serverOption) ? std::optional(options.value(serverOption).toStdString()) : std::nullopt,
        environment);
    if (choice.refusal) {
        std::fprintf(stderr, "%s: %s\n", start.command, choice.refusal->c_str());
        return EXIT_FAILURE;
    }
    if (choice.notice) std::fprintf(stderr, "%s: %s\n", start.command, choice.notice->c_str());
    Store::setServerOverride(choice.server);
    return std::nullopt;
}

}  // namespace qv::startup
