#include "core/model/Command.h"

namespace {

std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashOptional(std::size_t seed, const std::optional<std::string>& text) {
    seed = combine(seed, text.has_value());
    return text ? combine(seed, std::hash<std::string>{}(*text)) : seed;
}

}  // namespace

std::size_t std::hash<qv::CommandSpec>::operator()(const qv::CommandSpec& command) const {
    std::size_t seed = std::hash<std::string>{}(command.name);
    seed = hashOptional(seed, command.label);
    seed = hashOptional(seed, command.group);
    seed = combine(seed, command.confirm.has_value());
    if (command.confirm) seed = combine(seed, *command.confirm);
    seed = hashOptional(seed, command.scope);
    seed = combine(seed, command.args.has_value());
    if (command.args) {
        seed = combine(seed, command.args->size());
        for (const auto& arg : *command.args) seed = combine(seed, std::hash<std::string>{}(arg));
    }
    return seed;
}
