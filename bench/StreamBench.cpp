// The live stream's reading path: bytes as they come off the wire, split into
// (event, data) pairs, and each "data" body read as JSON.

#include <benchmark/benchmark.h>

#include "core/json/Json.h"
#include "core/stream/EventStreamParser.h"

namespace qv {
namespace {

// `count` messages as the server writes them: mostly car signals, some state
// changes and keep-alive comments, with CRLF or LF line breaks.
std::string wire(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string vin = i % 2 ? "5YJ3E7EB2NF000001" : "7SAYGDEE9PF000002";
        if (i % 10 == 9) {
            text += "event: state\r\ndata: " +
                    dumpJson(Json{{"vin", vin}, {"state", "online"}, {"ts", 1797390000000.0 + i}}) + "\r\n\r\n";
        } else {
            const Json signals{
                {"VehicleSpeed", 30 + i % 40}, {"Gear", "D"},
                {"DrivePower", 12.5 + i % 7},  {"PackVoltage", 395.1},
                {"PackCurrent", -31.4},        {"Location", {{"latitude", 48.1 + i * 1e-5}, {"longitude", 11.5}}},
                {"GpsHeading", i % 360}};
            text +=
                "event: data\ndata: " + dumpJson(Json{{"vin", vin}, {"ts", 1797390000000.0 + i}, {"data", signals}}) +
                "\n\n";
        }
        if (i % 25 == 24) text += ": keep-alive\n";
    }
    return text;
}

// curl hands the body on in pieces of up to 16 KiB; smaller ones are common on a live stream.
template <class OnMessage>
void feedInPieces(EventStreamParser& parser, const std::string& text, std::size_t piece, OnMessage&& onMessage) {
    for (std::size_t at = 0; at < text.size(); at += piece)
        parser.feed(std::string_view(text).substr(at, piece), onMessage);
}

void BM_StreamParse(benchmark::State& state) {
    const std::string text = wire(1000);
    const auto piece = static_cast<std::size_t>(state.range(0));
    std::int64_t messages = 0;
    for (auto _ : state) {
        EventStreamParser parser;
        feedInPieces(parser, text, piece, [&](StreamMessage message) {
            benchmark::DoNotOptimize(message);
            ++messages;
        });
    }
    state.SetItemsProcessed(messages);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StreamParse)->Arg(64)->Arg(16384);

void BM_StreamParseAndDecode(benchmark::State& state) {
    const std::string text = wire(1000);
    const auto piece = static_cast<std::size_t>(state.range(0));
    std::int64_t messages = 0;
    for (auto _ : state) {
        EventStreamParser parser;
        feedInPieces(parser, text, piece, [&](StreamMessage message) {
            Json body = parseJson(message.data);
            benchmark::DoNotOptimize(body);
            ++messages;
        });
    }
    state.SetItemsProcessed(messages);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StreamParseAndDecode)->Arg(64)->Arg(16384);

}  // namespace
}  // namespace qv
