#pragma once
// The values every intent passes around: the car a request names, the answer
// it gives (a sentence and a card), and the two ways it can end without one:
// a sentence that explains why, or the question which car is meant.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::app::intents {

// A car as a caller names it: its VIN, or the placeholder "signed-out"
// offered while nobody is signed in; `name` is what the member said or saw.
struct CarEntity {
    std::string id;
    std::string name;
    bool operator==(const CarEntity&) const = default;
};

inline constexpr const char* kSignedOutId = "signed-out";
inline constexpr const char* kSignedOutName = "Sign in to Quorvel";

// An intent that cannot do its job: `what()` is the one sentence the member
// reads or hears.
class IntentError : public std::runtime_error {
public:
    explicit IntentError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// The request named a car the account does not hold: `what()` says so, and
// `cars` are those the caller could name instead.
class UnknownCar : public IntentError {
public:
    UnknownCar(const std::string& message, std::vector<CarEntity> cars)
        : IntentError(message), cars_(std::move(cars)) {}
    const std::vector<CarEntity>& cars() const { return cars_; }

private:
    std::vector<CarEntity> cars_;
};

// The request named no car and the account has several: the caller asks
// "Which car?" among `cars`.
class WhichCar : public std::runtime_error {
public:
    explicit WhichCar(std::vector<CarEntity> cars) : std::runtime_error("Which car?"), cars_(std::move(cars)) {}
    const std::vector<CarEntity>& cars() const { return cars_; }

private:
    std::vector<CarEntity> cars_;
};

// One line of an answer's card; an `alert` value is one to look at.
struct CardRow {
    std::string label;
    std::string value;
    bool alert = false;
    bool operator==(const CardRow&) const = default;
};

// What a status answer shows under its sentence.
struct AnswerCard {
    std::string symbol;  // the icon's name
    std::string title;   // the car's display name
    std::optional<std::string> subtitle;
    std::optional<double> progress;  // the battery as a fraction; no bar without
    std::vector<CardRow> rows;
    std::optional<std::string> footnote;
    bool operator==(const AnswerCard&) const = default;
};

// A status answer: what is said, its card, and a map link for the location.
struct IntentAnswer {
    std::string said;
    AnswerCard card;
    std::optional<std::string> url;
    bool operator==(const IntentAnswer&) const = default;
};

}  // namespace qv::app::intents
