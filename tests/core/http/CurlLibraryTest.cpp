// libcurl opened on first use, and held back while a window starts: a
// worker's request waits for the release, the holder's own call does not.
// Each case runs in a process of its own, where the library is not open yet.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "core/http/CurlLibrary.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Long enough that a worker that should wait has not simply been slow.
constexpr auto kStillWaiting = 300ms;

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(1);
}

std::future<void> easyHandleOnAWorker() {
    return std::async(std::launch::async, [] {
        CURL* easy = curl_easy_init();
        check(easy != nullptr, "no handle");
        curl_easy_cleanup(easy);
    });
}

class CurlLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CurlLibraryTest, AWorkersRequestWaitsForTheRelease) {
    EXPECT_EXIT(
        {
            holdCurlOpening();
            auto worker = easyHandleOnAWorker();
            check(worker.wait_for(kStillWaiting) == std::future_status::timeout, "the worker did not wait");
            releaseCurlOpening();
            check(worker.wait_for(10s) == std::future_status::ready, "the release did not reach the worker");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CurlLibraryTest, TheHoldersOwnCallOpensTheLibraryAndEndsTheHold) {
    EXPECT_EXIT(
        {
            holdCurlOpening();
            auto worker = easyHandleOnAWorker();
            check(worker.wait_for(kStillWaiting) == std::future_status::timeout, "the worker did not wait");
            CURL* easy = curl_easy_init();
            check(easy != nullptr, "the holder's call was refused");
            curl_easy_cleanup(easy);
            check(worker.wait_for(10s) == std::future_status::ready, "the worker still waits");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each kind of option value reaches the library as libcurl reads it.
TEST_F(CurlLibraryTest, OptionsOfEveryKindPassThrough) {
    CURL* easy = curl_easy_init();
    ASSERT_TRUE(easy);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(1) << 40), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "gopher-of-no-kind"), CURLE_UNSUPPORTED_PROTOCOL);
    char* effective = nullptr;
    EXPECT_EQ(curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective), CURLE_OK);
    EXPECT_STREQ(effective, "http://127.0.0.1:9/");
    EXPECT_STREQ(curl_easy_strerror(CURLE_COULDNT_CONNECT), "Couldn't connect to server");
    curl_easy_cleanup(easy);
}

}  // namespace
}  // namespace qv
