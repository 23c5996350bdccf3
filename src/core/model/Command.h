#pragma once
// The car commands the server publishes.

#include "core/model/Record.h"

namespace qv {

// One car command the server can send; identity `name`.
struct CommandSpec {
    std::string name;  // goes into the command path
    std::optional<std::string> label;
    std::optional<std::string> group;
    std::optional<bool> confirm;  // ask before sending
    std::optional<std::string> scope;
    std::optional<std::vector<std::string>> args;  // argument names, in order

    bool operator==(const CommandSpec&) const = default;
    static constexpr std::string_view recordName = "CommandSpec";
    static constexpr auto fields = FieldTable{
        field("name", &CommandSpec::name),   field("label", &CommandSpec::label),
        field("group", &CommandSpec::group), field("confirm", &CommandSpec::confirm),
        field("scope", &CommandSpec::scope), field("args", &CommandSpec::args),
    };
};

struct CommandsResponse {
    std::optional<std::vector<CommandSpec>> commands;

    bool operator==(const CommandsResponse&) const = default;
    static constexpr std::string_view recordName = "CommandsResponse";
    static constexpr auto fields = FieldTable{
        field("commands", &CommandsResponse::commands),
    };
};

QV_EXTERN_RECORD_CODEC(CommandSpec)
QV_EXTERN_RECORD_CODEC(CommandsResponse)

}  // namespace qv

template <>
struct std::hash<qv::CommandSpec> {
    std::size_t operator()(const qv::CommandSpec& command) const;
};
