// Downloads against a loopback server: what arrives, what is refused, and that a file is only
// ever found whole under its name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/io/temp_dir.h"
#include "lantern/downloads.h"
#include "lantern/stage.h"
#include "loopback_http.h"

using lantern::Downloads;
using lantern::TransferLimits;
using lantern::TransferResult;
using testing_support::HttpReply;
using testing_support::LoopbackHttp;

namespace {

// Runs transfers against a server on the loopback interface and checks both the result handed to
// the callback and what is left on disk. The requested path selects the reply here, and the
// fixture adds a temporary folder and tight limits. Downloads::shared() serves the whole process
// and its callbacks write to local variables, so a test has to finish or cancel its transfers
// before it returns. Completions are driven by waitIdle() in most tests and by the stage's frames
// in one.
HttpReply replyFor(const std::string& path, int) {
    HttpReply r;
    if (path == "/ok") r.body = "hello";
    else if (path == "/missing") r.status = 404;
    else if (path == "/broken") r.status = 500;
    else if (path == "/big") r.body = std::string(64 * 1024, 'x'), r.repeat = 800;  // 50 MB
    else if (path == "/stall") r.stall = true;
    else if (path == "/to-file") r.status = 302, r.location = "file:///etc/passwd";
    else if (path == "/to-ok") r.status = 302, r.location = "/ok";
    else r.status = 404;
    // A reply that sets just a body keeps the default status, which the /ok test sees as 200.
    return r;
}

struct Case {
    const char* path;
    bool ok;
};

class DownloadsTest : public ::testing::Test {
protected:
    LoopbackHttp server{replyFor};
    lantern::testing::TempDir dir;
    // Tight enough that /stall and /big end as failures within the waitIdle(10) calls. /big would
    // send 64 KiB 800 times, 52,428,800 bytes, against the 1,048,576 given here.
    TransferLimits limits{1000, 1500, 1u << 20, 3};

    // Starts one download, checks the target while the transfer is still pending, then waits for
    // the result.
    TransferResult fetchFile(const std::string& path, const std::string& target) {
        TransferResult got;
        bool called = false;
        // The target may already exist from an earlier download, so the check after poll()
        // compares with this and not with false.
        const bool before = std::filesystem::exists(target);
        Downloads::shared().download(server.base() + path, target, limits, [&](const TransferResult& r) {
            got = r;
            called = true;
        });
        Downloads::shared().poll();
        EXPECT_EQ(std::filesystem::exists(target), before);  // nothing new before it is complete
        EXPECT_TRUE(Downloads::shared().waitIdle(10));
        // A default result could pass for a failed transfer, so the call itself is checked
        // separately.
        EXPECT_TRUE(called);
        return got;
    }
};

TEST_F(DownloadsTest, FileAppearsOnlyWholeAndOnlyOnSuccess) {
    const Case cases[] = {{"/ok", true},   {"/to-ok", true},  {"/missing", false}, {"/broken", false},
                          {"/big", false}, {"/stall", false}, {"/to-file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string target = dir / "file.bin";
        // The cases share one target, so a file left by the case before would look like a success.
        std::filesystem::remove(target);
        TransferResult r = fetchFile(c.path, target);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(std::filesystem::exists(target), c.ok);
        // The partial file sits beside the target under this name and must be gone after failures
        // as well as successes.
        EXPECT_FALSE(std::filesystem::exists(target + ".part"));
        if (c.ok) {
            EXPECT_EQ(std::filesystem::file_size(target), 5u);
        }
    }
}

TEST_F(DownloadsTest, FailedDownloadKeepsThePreviousFile) {
    const std::string target = dir / "kept.bin";
    ASSERT_TRUE(fetchFile("/ok", target).ok);
    EXPECT_FALSE(fetchFile("/big", target).ok);
    // Still the five bytes of "hello": the oversized transfer did not touch the finished file.
    EXPECT_EQ(std::filesystem::file_size(target), 5u);
}

TEST_F(DownloadsTest, RefusedByTheCheckIsNotKept) {
    const std::string target = dir / "refused.bin";
    // Starts as true so that the check below passes only if the callback reported a failure.
    bool ok = true;
    Downloads::shared().download(
        server.base() + "/ok", target, limits, [&](const TransferResult& r) { ok = r.ok; },
        [](const std::string& temp, std::string& why) {
            // The check is given the path of the temporary file, before anything has the target's
            // name, and returning false turns the whole download into a failure.
            why = "refused " + temp;
            return false;
        });
    ASSERT_TRUE(Downloads::shared().waitIdle(10));
    EXPECT_FALSE(ok);
    // An empty folder means that neither the target nor the temporary file was left behind.
    EXPECT_TRUE(dir.list().empty());
}

TEST_F(DownloadsTest, GetKeepsTheBodyAndRefusesOtherSchemes) {
    TransferResult ok, file;
    Downloads::shared().get(server.base() + "/ok", limits, [&](const TransferResult& r) { ok = r; });
    Downloads::shared().get("file:///etc/passwd", limits, [&](const TransferResult& r) { file = r; });
    // One wait covers both requests, which are pending together.
    ASSERT_TRUE(Downloads::shared().waitIdle(10));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.status, 200);
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.body.empty());
}

TEST_F(DownloadsTest, CompletionsArriveFromTheFrameLoop) {
    lantern::Stage stage;
    bool called = false;
    Downloads::shared().get(server.base() + "/ok", limits, [&](const TransferResult&) { called = true; });
    // Nothing here calls poll() or waitIdle(), so the completion can come only through
    // stage.frame(). The loop gives up after 2000 frames instead of hanging.
    for (int i = 0; i < 2000 && !called; ++i) {
        stage.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(called);
    EXPECT_FALSE(stage.isScheduled("lantern.downloads"));  // idle again
}

TEST_F(DownloadsTest, CancelledTransferNeverCalls) {
    bool called = false;
    const std::string target = dir / "cancelled.bin";
    auto id = Downloads::shared().download(server.base() + "/stall", target, limits,
                                           [&](const TransferResult&) { called = true; });
    // Lets the transfer get under way first, so that cancel() is tried on more than a queued
    // request.
    Downloads::shared().poll();
    Downloads::shared().cancel(id);
    // A cancelled transfer must stop counting as pending at once, although the server would have
    // kept it stalled.
    EXPECT_TRUE(Downloads::shared().waitIdle(1));
    EXPECT_FALSE(called);
    EXPECT_TRUE(dir.list().empty());
}

}  // namespace
