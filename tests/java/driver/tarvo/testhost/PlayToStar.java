// Plays the game as the phone's host would: loads the library, starts the game, touches its way
// through the first start to the menu, asks the star's video and answers it through the native
// call-back, and checks the stars and the order of the host calls.
//   PlayToStar video ASSETS WORK     the host has the video classes (Unity ready, AdMob not)
//   PlayToStar no-video ASSETS WORK  the host lacks them altogether: the video-failed dialog
// Exit 0 when every check holds; a failed check throws.
package tarvo.testhost;

import com.sun.net.httpserver.HttpServer;
import com.zuvoworks.library.FirebaseWrapper;
import com.zuvoworks.library.TarvoKlinik;
import com.zuvoworks.library.UnityAdsWrapper;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.net.InetSocketAddress;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

public final class PlayToStar {
    static final int WIDTH = 1024, HEIGHT = 768;
    static final float FRAME = 1.0f / 60;

    private final long game;
    private final Path work;

    private PlayToStar(long game, Path work) {
        this.game = game;
        this.work = work;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3 || !(args[0].equals("video") || args[0].equals("no-video"))) {
            System.err.println("usage: PlayToStar video|no-video ASSETS WORK");
            System.exit(2);
        }
        boolean video = args[0].equals("video");
        Path work = Path.of(args[2]);
        clean(work);
        Path data = Files.createDirectories(work.resolve("data"));
        if (video) playWithVideo(args[1], data, work);
        else playWithoutVideo(args[1], data, work);
        System.out.println("PASS " + args[0]);
    }

    // --- the two runs -------------------------------------------------------------------------

    static void playWithVideo(String assets, Path data, Path work) throws Exception {
        UnityAdsWrapper.loaded = true;  // AdMob is asked first and has none
        FirebaseWrapper.throwOn = "SceneMenu";  // a failing host method: the game goes on
        List<String> feedRequests = Collections.synchronizedList(new ArrayList<>());
        HttpServer feed = HttpServer.create(new InetSocketAddress("127.0.0.1", 0), 0);
        feed.createContext("/", exchange -> {
            feedRequests.add(exchange.getRequestURI().getPath());
            exchange.sendResponseHeaders(404, -1);
            exchange.close();
        });
        feed.start();
        String server = "http://127.0.0.1:" + feed.getAddress().getPort();
        long handle = TarvoKlinik.create(data.toString(), assets, WIDTH, HEIGHT, 5, server);
        PlayToStar p = new PlayToStar(handle, work);
        try {
            List<String> launch = CallLog.calls();
            check(launch.size() >= 3, "launch calls: " + launch);
            check(launch.get(0).equals("CreativeWrapper.getDeviceCapabilityCode()"), "first call: " + launch);
            check(launch.get(1).equals("CreativeWrapper.getPackageName()"), "second call: " + launch);
            // The splash logs its screen before it loads the packs.
            check(launch.get(2).equals("FirebaseWrapper.logScreen(SceneSplash)"), "third call: " + launch);

            p.firstStartToTheMenu();
            p.seconds(1);
            check(feedRequests.contains("/cross/v2/ads_request/com.zuvoworks.tarvoklinik/android"),
                  "the feed was asked for the host's package: " + feedRequests);
            check(CallLog.calls().contains("FirebaseWrapper.logScreen(SceneMenu)"), "the menu's screen was logged");

            int before = CallLog.calls().size();
            p.askForTheStarsVideo();
            List<String> asked = CallLog.calls().subList(before, CallLog.calls().size());
            check(asked.equals(List.of("CreativeWrapper.hasInternetAccess()",
                                       "AdMobRewardedVideoWrapper.isRewardedVideoLoaded()",
                                       "UnityAdsWrapper.isRewardedVideoLoaded()",
                                       "UnityAdsWrapper.showRewardedVideo()")),
                  "the video's calls: " + asked);
            check(TarvoKlinik.savedInt(handle, "UserXP") == 0, "no star before the video ends");
            // The video covers the game, which goes to the background; the provider answers on a
            // thread of its own, as an ad service does, and the game comes back.
            TarvoKlinik.enterBackground(handle);
            p.seconds(1);
            Thread answer = new Thread(UnityAdsWrapper::onVideoSuccess, "ads");
            answer.start();
            answer.join();
            p.seconds(1);
            check(TarvoKlinik.savedInt(handle, "UserXP") == 0, "no star while the game is away");
            TarvoKlinik.enterForeground(handle);
            p.seconds(0.75f);
            p.screenshot("java_video_star.png");
            p.seconds(1.5f);
            check(TarvoKlinik.savedInt(handle, "UserXP") == 1, "one star after the video");
            p.seconds(3);
            check(TarvoKlinik.savedInt(handle, "UserXP") == 1, "exactly one star");
            check("SceneMenu".equals(TarvoKlinik.sceneName(handle)), "still the menu");

            // The back key's exit dialog, its exit button, the goodbye: the game closes itself.
            TarvoKlinik.key(handle, TarvoKlinik.KEY_BACK, true);
            TarvoKlinik.key(handle, TarvoKlinik.KEY_BACK, false);
            p.seconds(0.6f);
            p.tap(150, 700);
            p.until("SceneBye", 2);
            for (float t = 0; t < 30 && !TarvoKlinik.exitRequested(handle); t += FRAME) TarvoKlinik.frame(handle, FRAME);
            check(TarvoKlinik.exitRequested(handle), "the goodbye closes the game");
        } finally {
            TarvoKlinik.destroy(handle);
            feed.stop(0);
        }
        writeLog(work);
    }

    static void playWithoutVideo(String assets, Path data, Path work) throws Exception {
        check(!classExists("com.zuvoworks.library.AdMobRewardedVideoWrapper")
                  && !classExists("com.zuvoworks.library.UnityAdsWrapper"),
              "this host must lack the video classes");
        long handle = TarvoKlinik.create(data.toString(), assets, WIDTH, HEIGHT, 5, "");
        PlayToStar p = new PlayToStar(handle, work);
        try {
            p.firstStartToTheMenu();
            p.seconds(1);
            double menu = p.brightness();
            int before = CallLog.calls().size();
            p.askForTheStarsVideo();
            List<String> asked = CallLog.calls().subList(before, CallLog.calls().size());
            // Online, and no provider answers: the video-failed road, not the offline one.
            check(asked.equals(List.of("CreativeWrapper.hasInternetAccess()")), "the video's calls: " + asked);
            p.screenshot("java_no_video_dialog.png");
            double dialog = p.brightness();
            check(dialog < menu * 0.75, "the dialog's overlay darkens the menu: " + menu + " -> " + dialog);
            p.tap(512, 235);  // its OK button
            p.seconds(1);
            check(p.brightness() > dialog * 1.2, "the dialog closes on OK");
            check("SceneMenu".equals(TarvoKlinik.sceneName(handle)), "still the menu");
            check(TarvoKlinik.savedInt(handle, "UserXP") == 0, "no star without a video");
        } finally {
            TarvoKlinik.destroy(handle);
        }
        writeLog(work);
    }

    // --- playing ------------------------------------------------------------------------------

    void firstStartToTheMenu() {
        until("SceneBahasa", 10);
        seconds(1.5f);
        tap(512, 190);  // English
        until("SceneMenu", 15);
        check(TarvoKlinik.savedInt(game, "LANGUAGE") == 1, "English was saved");
    }

    // The star button, then the dialog's watch-video button.
    void askForTheStarsVideo() {
        seconds(1);
        tap(964, 708);
        seconds(0.6f);
        tap(662, 200);
        seconds(0.6f);
    }

    void seconds(float s) {
        for (long n = Math.round(s / FRAME); n > 0; --n) TarvoKlinik.frame(game, FRAME);
    }

    void until(String scene, float limit) {
        for (float t = 0; t <= limit; t += FRAME) {
            if (scene.equals(TarvoKlinik.sceneName(game))) return;
            TarvoKlinik.frame(game, FRAME);
        }
        check(scene.equals(TarvoKlinik.sceneName(game)), "no " + scene + " after " + limit + " s");
    }

    // A tap at a point of the design area (origin bottom-left); the screen's pixels run down.
    void tap(float x, float y) {
        TarvoKlinik.touch(game, TarvoKlinik.TOUCH_DOWN, x, HEIGHT - y);
        TarvoKlinik.frame(game, FRAME);
        TarvoKlinik.touch(game, TarvoKlinik.TOUCH_UP, x, HEIGHT - y);
        TarvoKlinik.frame(game, FRAME);
    }

    int[] picture() {
        int[] argb = new int[WIDTH * HEIGHT];
        check(TarvoKlinik.draw(game, argb, WIDTH, HEIGHT), "the frame is drawn");
        return argb;
    }

    double brightness() {
        long sum = 0;
        for (int c : picture()) sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        return sum / (3.0 * WIDTH * HEIGHT);
    }

    void screenshot(String name) throws IOException {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, picture(), 0, WIDTH);
        ImageIO.write(image, "png", work.resolve(name).toFile());
    }

    // --- helpers ------------------------------------------------------------------------------

    static void check(boolean holds, String what) {
        if (!holds) throw new AssertionError(what + "\ncalls so far:\n  " + String.join("\n  ", CallLog.calls()));
    }

    static boolean classExists(String name) {
        try {
            Class.forName(name);
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    static void writeLog(Path work) throws IOException {
        Files.write(work.resolve("host_calls.txt"), CallLog.calls());
    }

    static void clean(Path dir) throws IOException {
        if (!Files.exists(dir)) return;
        try (Stream<Path> paths = Files.walk(dir)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }
}
