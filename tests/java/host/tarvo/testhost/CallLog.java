// Every call the game makes into the Java host, in order, as "Class.method(args)".
package tarvo.testhost;

import java.util.ArrayList;
import java.util.List;

public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void note(String clazz, String method, String... args) {
        calls.add(clazz + "." + method + "(" + String.join(", ", args) + ")");
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
