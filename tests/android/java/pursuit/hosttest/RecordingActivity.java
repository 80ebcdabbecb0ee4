package pursuit.hosttest;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

import pursuit.host.GameMessages;

/**
 * Stands in for the game's activity. Each host method records its call as one line, texts
 * quoted with every non-ASCII UTF-16 unit written as a \\uXXXX escape, so a test sees exactly
 * which characters arrived.
 */
public class RecordingActivity {
    private final List<String> calls = new ArrayList<>();
    private WeakReference<String> lastText = new WeakReference<>(null);
    private Thread lastCaller;
    private boolean english = true;
    private String failure;

    public void showBannerAd_QEV(boolean show) { record("showBannerAd_QEV(" + show + ")"); }

    public void showRectAd_QEV(boolean show) { record("showRectAd_QEV(" + show + ")"); }

    public void showInterstitialAd_QEV() { record("showInterstitialAd_QEV()"); }

    public void showRewardedVideoAd_QEV() { record("showRewardedVideoAd_QEV()"); }

    public void showTips_QEV(String message) { record("showTips_QEV(" + quote(message) + ")"); }

    public boolean isEnglish_QEV() {
        record("isEnglish_QEV()");
        return english;
    }

    public void postMessage_QEV(String eventName, String params) {
        record("postMessage_QEV(" + quote(eventName) + ", " + quote(params) + ")");
    }

    public void rateApp() { record("rateApp()"); }

    // ---- for the test ----

    public void setEnglish(boolean english) { this.english = english; }

    /** From now on every host method throws an IllegalStateException with this text; null stops it. */
    public synchronized void failWith(String message) { failure = message; }

    /** The calls so far, one a line, and forgets them. */
    public synchronized String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    /** Whether the last text handed to a host method is garbage now: nothing holds it any more. */
    public boolean lastTextCollected() {
        for (int i = 0; i < 5 && lastText.get() != null; i++) System.gc();
        return lastText.get() == null;
    }

    /** Whether the thread of the last call still counts as a live Java thread. */
    public boolean lastCallerAlive() { return lastCaller != null && lastCaller.isAlive(); }

    /** Answers a completed rewarded video as an ad layer does: from a thread of its own. */
    public void rewardFromAnotherThread() throws InterruptedException {
        sendFromAnotherThread("Nativebridge", "Callback_RewardAd", "");
    }

    public void sendFromAnotherThread(String objectName, String method, String argument) throws InterruptedException {
        Thread t = new Thread(() -> GameMessages.sendMessage(objectName, method, argument), "ad-callback");
        t.start();
        t.join();
    }

    private synchronized void record(String call) {
        calls.add(call);
        lastCaller = Thread.currentThread();
        if (failure != null) throw new IllegalStateException(failure);
    }

    private String quote(String text) {
        if (text == null) return "null";
        lastText = new WeakReference<>(text);
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '"' || c == '\\') out.append('\\').append(c);
            else if (c < 0x20 || c > 0x7e) out.append(String.format("\\u%04x", (int) c));
            else out.append(c);
        }
        return out.append('"').toString();
    }
}
