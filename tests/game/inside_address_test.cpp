// The web pages' one rule for "inside": the page server's own host and port over http(s), nothing
// that only contains or resembles it.
#include <gtest/gtest.h>

#include "scenes/web/InsideAddress.h"

namespace {

TEST(InsideAddressTest, OnlyThePageServersOwnHostAndPortAreInside) {
    struct Case {
        const char* address;
        bool inside;
    };
    // The server has no port, so http's 80 is meant: ":80" and a bare ":" are inside, ":8080" and
    // ":8o" are not. Case does not matter in scheme or host. Anything before an "@" puts the
    // address outside, even when the host after it is the server's. An address without a scheme is
    // not completed from the server's, so it is outside too.
    const Case cases[] = {
        {"http://store.test/com.zuvoworks.tarvoklinik/android", true},
        {"http://store.test", true},
        {"HTTP://Store.Test/page?x=1#top", true},
        {"http://store.test:80/page", true},
        {"http://store.test.evil.example/", false},
        {"http://shop.store.test/", false},
        {"https://evil.example/page?store.test", false},
        {"https://evil.example/page#store.test", false},
        {"https://evil.example/http://store.test/", false},
        {"http://store.test@evil.example/", false},
        {"http://evil.example@store.test/", false},
        {"http://store.test\\@evil.example/", false},
        {"http://store.test:8080/", false},
        {"http://store.test:/", true},
        {"http://store.test:8o/", false},
        {"https://store.test/", false},
        {"file:///etc/passwd", false},
        {"file://store.test/etc/passwd", false},
        {"javascript:location='http://store.test/'", false},
        {"data:text/html,<a href=http://store.test/>x</a>", false},
        {"about:blank", false},
        {"store.test/page", false},
        {"//store.test/page", false},
        {"http://store.test%2eevil.example/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInsideAddress(c.address, "http://store.test"), c.inside) << c.address;
    }
}

TEST(InsideAddressTest, TheServersPortAndSchemeCountAndNoServerHasNothingInside) {
    // The port must match as well as the host.
    EXPECT_TRUE(isInsideAddress("http://127.0.0.1:8123/store/two", "http://127.0.0.1:8123"));
    EXPECT_FALSE(isInsideAddress("http://127.0.0.1:8124/store/two", "http://127.0.0.1:8123"));
    // Names are compared as written and not resolved, so localhost is not 127.0.0.1.
    EXPECT_FALSE(isInsideAddress("http://localhost:8123/outside", "http://127.0.0.1:8123"));
    // For https the unwritten port is 443.
    EXPECT_TRUE(isInsideAddress("https://apps.example:443/list", "https://apps.example"));
    // The colons within the brackets belong to the IPv6 host; only one after "]" starts a port.
    // Without it the port is 80, not 8123.
    EXPECT_TRUE(isInsideAddress("http://[::1]:8123/", "http://[::1]:8123"));
    EXPECT_FALSE(isInsideAddress("http://[::1]/", "http://[::1]:8123"));
    // With an empty server every address is outside.
    EXPECT_FALSE(isInsideAddress("http://store.test/", ""));
}

}  // namespace
