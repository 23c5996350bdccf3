#pragma once
// What the assistant and the server exchange: the chat request and its reply
// (text, sources, confirmations, cards, choices), the starters of an empty
// conversation, the result of a decided action, and the administrator's model
// list and subscription sign-in by device code.
//
// Strict unless said otherwise: one bad source, confirmation or choice fails
// the whole reply. The card list is lossy (a card that does not read is left
// out) and the action result lenient (a bad field is only absent).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ChargingHistory.h"
#include "core/model/Drive.h"
#include "core/model/Record.h"

namespace qv {

struct AISource {
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<std::string> snippet;

    // The url then the title, with no separator.
    std::string id() const { return url.value_or("") + title.value_or(""); }
    std::size_t hash() const;

    bool operator==(const AISource&) const = default;
    static constexpr std::string_view recordName = "AISource";
    static constexpr auto fields = FieldTable{
        field("title", &AISource::title),
        field("url", &AISource::url),
        field("snippet", &AISource::snippet),
    };
};

// One labelled line of a confirmation.
struct AIDetail {
    std::string label;
    std::string value;

    std::size_t hash() const;

    bool operator==(const AIDetail&) const = default;
    static constexpr std::string_view recordName = "AIDetail";
    static constexpr auto fields = FieldTable{
        field("label", &AIDetail::label),
        field("value", &AIDetail::value),
    };
};

// An action the assistant proposes; it waits for the member's yes or no. The
// client only carries `expires_at`: expiry is the server's answer to the
// decision.
struct AIConfirmation {
    std::string id;
    std::string title;
    std::string message;
    double expires_at = 0;
    std::optional<std::string> kind;
    std::optional<bool> danger;
    std::optional<std::string> confirm_label;
    std::optional<std::vector<AIDetail>> details;

    bool operator==(const AIConfirmation&) const = default;
    static constexpr std::string_view recordName = "AIConfirmation";
    static constexpr auto fields = FieldTable{
        field("id", &AIConfirmation::id),
        field("title", &AIConfirmation::title),
        field("message", &AIConfirmation::message),
        field("expires_at", &AIConfirmation::expires_at),
        field("kind", &AIConfirmation::kind),
        field("danger", &AIConfirmation::danger),
        field("confirm_label", &AIConfirmation::confirm_label),
        field("details", &AIConfirmation::details),
    };
};

// A suggested reply or follow-up.
struct AIChoice {
    std::string label;
    std::optional<std::string> send;
    std::optional<std::string> kind;
    std::optional<std::string> vin;
    std::optional<std::string> detail;

    // The label, "|", then the vin.
    std::string id() const { return label + "|" + vin.value_or(""); }
    // What picking it sends: `send` when not empty, else the label.
    std::string textToSend() const { return send && !send->empty() ? *send : label; }

    bool operator==(const AIChoice&) const = default;
    static constexpr std::string_view recordName = "AIChoice";
    static constexpr auto fields = FieldTable{
        field("label", &AIChoice::label), field("send", &AIChoice::send),     field("kind", &AIChoice::kind),
        field("vin", &AIChoice::vin),     field("detail", &AIChoice::detail),
    };
};

// The greeting and starter choices of an empty conversation.
struct AIStarters {
    std::optional<std::string> greeting;
    std::optional<std::vector<AIChoice>> starters;

    bool operator==(const AIStarters&) const = default;
    static constexpr std::string_view recordName = "AIStarters";
    static constexpr auto fields = FieldTable{
        field("greeting", &AIStarters::greeting),
        field("starters", &AIStarters::starters),
    };
};

// A rich card of an answer. Two cards with the same key are the same card,
// whatever else they hold. `route`: segments of points, each point a list
// whose first two numbers are latitude and longitude.
struct AICard {
    std::string key;
    std::string type;
    std::optional<std::string> car;
    std::optional<Drive> drive;
    std::optional<ChargeSessionFull> charge;
    std::optional<std::vector<std::vector<std::vector<double>>>> route;

    const std::string& id() const { return key; }

    bool operator==(const AICard& other) const { return key == other.key; }
    static constexpr std::string_view recordName = "AICard";
    static constexpr auto fields = FieldTable{
        field("key", &AICard::key),     field("type", &AICard::type),     field("car", &AICard::car),
        field("drive", &AICard::drive), field("charge", &AICard::charge), field("route", &AICard::route),
    };
};

// A reply's "cards": a JSON array whose elements that are no valid card are
// skipped. Anything but an array fails (and with it the reply).
struct AICardList {
    std::vector<AICard> items;

    static AICardList readJson(const Json& json);
    Json writeJson() const;

    bool operator==(const AICardList&) const = default;
    static constexpr std::string_view recordName = "AICardList";
    static constexpr auto fields = FieldTable{field("items", &AICardList::items)};
};

// The server's answer to a decided action. Read leniently: a field of the
// wrong type is only absent, and a value that is no object reads as empty.
struct AIActionResult {
    std::optional<bool> ok;
    std::optional<std::string> summary;
    std::optional<std::vector<std::string>> removed;
    std::optional<bool> history_deleted;
    std::optional<std::string> revocation_url;
    std::optional<bool> revocation_required;
    std::optional<std::vector<std::string>> warnings;

    static AIActionResult readJson(const Json& json);

    bool operator==(const AIActionResult&) const = default;
    static constexpr std::string_view recordName = "AIActionResult";
    static constexpr auto fields = FieldTable{
        field("ok", &AIActionResult::ok, FieldRule::lenient),
        field("summary", &AIActionResult::summary, FieldRule::lenient),
        field("removed", &AIActionResult::removed, FieldRule::lenient),
        field("history_deleted", &AIActionResult::history_deleted, FieldRule::lenient),
        field("revocation_url", &AIActionResult::revocation_url, FieldRule::lenient),
        field("revocation_required", &AIActionResult::revocation_required, FieldRule::lenient),
        field("warnings", &AIActionResult::warnings, FieldRule::lenient),
    };
};

// One turn of the history sent with a chat request.
struct AITurn {
    std::string role;  // "user" or "assistant"
    std::string content;

    bool operator==(const AITurn&) const = default;
    static constexpr std::string_view recordName = "AITurn";
    static constexpr auto fields = FieldTable{
        field("role", &AITurn::role),
        field("content", &AITurn::content),
    };
};

// The answer to a chat request; `text` is Markdown-lite.
struct AIReply {
    std::optional<std::string> text;
    std::optional<std::vector<AISource>> sources;
    std::optional<std::vector<std::string>> changes;
    std::optional<std::vector<AIConfirmation>> confirmations;
    std::optional<AICardList> cards;
    std::optional<std::vector<AIChoice>> choices;

    bool operator==(const AIReply&) const = default;
    static constexpr std::string_view recordName = "AIReply";
    static constexpr auto fields = FieldTable{
        field("text", &AIReply::text),       field("sources", &AIReply::sources),
        field("changes", &AIReply::changes), field("confirmations", &AIReply::confirmations),
        field("cards", &AIReply::cards),     field("choices", &AIReply::choices),
    };
};

// The body of POST "/api/app/ai/chat". "caps" tells the server what this
// client shows: suggested choices and confirmation details.
struct AIChatRequest {
    std::optional<std::int64_t> event_id;
    std::optional<std::string> vin;
    std::optional<std::string> view;
    std::vector<std::string> caps{"choices", "details"};
    std::string tz;
    std::vector<AITurn> history;

    bool operator==(const AIChatRequest&) const = default;
    static constexpr std::string_view recordName = "AIChatRequest";
    static constexpr auto fields = FieldTable{
        field("event_id", &AIChatRequest::event_id),
        field("vin", &AIChatRequest::vin),
        field("view", &AIChatRequest::view),
        field("caps", &AIChatRequest::caps),
        field("tz", &AIChatRequest::tz),
        field("history", &AIChatRequest::history),
    };
};

// The body of a decision: true carries the action out, false declines it.
struct AIActionBody {
    bool confirm = false;

    bool operator==(const AIActionBody&) const = default;
    static constexpr std::string_view recordName = "AIActionBody";
    static constexpr auto fields = FieldTable{field("confirm", &AIActionBody::confirm)};
};

// The body of POST "/api/admin/ai/models"; `key` only when one was typed.
struct AIModelListRequest {
    std::string provider;
    std::optional<std::string> key;

    bool operator==(const AIModelListRequest&) const = default;
    static constexpr std::string_view recordName = "AIModelListRequest";
    static constexpr auto fields = FieldTable{
        field("provider", &AIModelListRequest::provider),
        field("key", &AIModelListRequest::key),
    };
};

struct AIModelList {
    std::optional<std::vector<std::string>> models;

    bool operator==(const AIModelList&) const = default;
    static constexpr std::string_view recordName = "AIModelList";
    static constexpr auto fields = FieldTable{field("models", &AIModelList::models)};
};

// The answer that starts a device-code sign-in. Times are seconds.
struct XaiConnect {
    std::optional<std::string> login_id;
    std::optional<std::string> user_code;
    std::optional<std::string> verification_uri;
    std::optional<std::string> verification_uri_complete;
    std::optional<double> interval;
    std::optional<double> expires_in;

    bool operator==(const XaiConnect&) const = default;
    static constexpr std::string_view recordName = "XaiConnect";
    static constexpr auto fields = FieldTable{
        field("login_id", &XaiConnect::login_id),
        field("user_code", &XaiConnect::user_code),
        field("verification_uri", &XaiConnect::verification_uri),
        field("verification_uri_complete", &XaiConnect::verification_uri_complete),
        field("interval", &XaiConnect::interval),
        field("expires_in", &XaiConnect::expires_in),
    };
};

// The answer to a poll (and to a cancel, which is dropped).
struct XaiPoll {
    std::optional<bool> ok;
    std::optional<bool> pending;
    std::optional<double> interval;
    std::optional<std::string> error;
    std::optional<std::string> message;
    std::optional<std::vector<std::string>> models;
    std::optional<std::string> model;

    bool operator==(const XaiPoll&) const = default;
    static constexpr std::string_view recordName = "XaiPoll";
    static constexpr auto fields = FieldTable{
        field("ok", &XaiPoll::ok),       field("pending", &XaiPoll::pending), field("interval", &XaiPoll::interval),
        field("error", &XaiPoll::error), field("message", &XaiPoll::message), field("models", &XaiPoll::models),
        field("model", &XaiPoll::model),
    };
};

// The bodies of a poll ("loginId" only when known) and of a cancel. The server
// names the value "login_id" in its answers but "loginId" in these requests.
struct SubscriptionLoginBody {
    std::optional<std::string> loginId;

    bool operator==(const SubscriptionLoginBody&) const = default;
    static constexpr std::string_view recordName = "SubscriptionLoginBody";
    static constexpr auto fields = FieldTable{field("loginId", &SubscriptionLoginBody::loginId)};
};

QV_EXTERN_RECORD_CODEC(AISource)
QV_EXTERN_RECORD_CODEC(AIDetail)
QV_EXTERN_RECORD_CODEC(AIConfirmation)
QV_EXTERN_RECORD_CODEC(AIChoice)
QV_EXTERN_RECORD_CODEC(AIStarters)
QV_EXTERN_RECORD_CODEC(AICard)
QV_EXTERN_RECORD_CODEC(AICardList)
QV_EXTERN_RECORD_CODEC(AIActionResult)
QV_EXTERN_RECORD_CODEC(AITurn)
QV_EXTERN_RECORD_CODEC(AIReply)
QV_EXTERN_RECORD_CODEC(AIChatRequest)
QV_EXTERN_RECORD_CODEC(AIActionBody)
QV_EXTERN_RECORD_CODEC(AIModelListRequest)
QV_EXTERN_RECORD_CODEC(AIModelList)
QV_EXTERN_RECORD_CODEC(XaiConnect)
QV_EXTERN_RECORD_CODEC(XaiPoll)
QV_EXTERN_RECORD_CODEC(SubscriptionLoginBody)

}  // namespace qv

template <>
struct std::hash<qv::AISource> {
    std::size_t operator()(const qv::AISource& value) const { return value.hash(); }
};
template <>
struct std::hash<qv::AIDetail> {
    std::size_t operator()(const qv::AIDetail& value) const { return value.hash(); }
};
