// Kills a process that saves the store, at random moments, and checks what it left on disk:
// always one complete version, never older than the last save that had returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/io/store_version.h"
#include "engine/io/temp_dir.h"
#include "lantern/store.h"

namespace {

constexpr int kKills = 250;
constexpr int kMaxDelayMicros = 20000;

// Reads "n\n" lines from the writer; keeps the highest number fully received.
class ConfirmedReader {
public:
    explicit ConfirmedReader(long& confirmed) : confirmed_(confirmed) {}
    // Returns false at end of stream.
    bool readSome(int fd) {
        char buffer[4096];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t k = 0; k < n; ++k) {
            if (buffer[k] == '\n') {
                if (partial_ == "ready") ready_ = true;
                else confirmed_ = std::max(confirmed_, std::stol(partial_));
                partial_.clear();
            } else {
                partial_ += buffer[k];
            }
        }
        return true;
    }
    bool ready() const { return ready_; }

private:
    long& confirmed_;
    bool ready_ = false;
    std::string partial_;
};

pid_t startWriter(const std::string& storePath, int& readFd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(TK_STORE_WRITER, TK_STORE_WRITER, storePath.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

// Waits about `micros` (or until the writer is ready) while draining the pipe, so the writer
// never blocks on a full pipe.
void drainFor(int fd, ConfirmedReader& reader, int micros, bool untilReady = false) {
    auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    for (;;) {
        if (untilReady && reader.ready()) return;
        auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        timespec ts{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
        pollfd p{fd, POLLIN, 0};
        int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r <= 0) return;
        if (!reader.readSome(fd)) return;
    }
}

TEST(StoreKill, EveryKillLeavesACompleteVersion) {
    lantern::testing::TempDir dir;
    std::string path = dir / "store.dat";
    std::random_device seedSource;
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
    SCOPED_TRACE("seed " + std::to_string(seed));

    long confirmed = 0;  // highest version whose save had returned
    int killsMidStream = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fd = -1;
        pid_t pid = startWriter(path, fd);
        ASSERT_GT(pid, 0);
        ConfirmedReader reader(confirmed);
        long before = confirmed;
        drainFor(fd, reader, 5000000, true);
        ASSERT_TRUE(reader.ready()) << "writer did not start";
        drainFor(fd, reader, delay(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (reader.readSome(fd)) {}
        ::close(fd);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;
        if (confirmed > before) ++killsMidStream;

        lantern::Store store(path);
        ASSERT_FALSE(std::filesystem::exists(path + ".corrupt")) << "kill " << kill;
        if (confirmed == 0 && !store.has("v")) continue;  // killed before its first save
        auto version = lantern::testing::checkVersion(store.getText("v"));
        ASSERT_TRUE(version.has_value()) << "kill " << kill << ": broken value";
        // The save that returned is there; at most the one in flight got further.
        ASSERT_GE(*version, confirmed) << "kill " << kill;
        ASSERT_LE(*version, confirmed + 1) << "kill " << kill;
        confirmed = *version;
        ASSERT_EQ(store.getText("fixed"), "written once\nby the first run") << "kill " << kill;
        ASSERT_EQ(store.size(), 2u);
    }
    std::printf("%d kills, %d while saving, %ld versions saved\n", kKills, killsMidStream, confirmed);
    EXPECT_GT(killsMidStream, kKills / 4);
    EXPECT_GT(confirmed, 200);
}

}  // namespace
