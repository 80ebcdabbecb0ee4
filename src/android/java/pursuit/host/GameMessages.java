package pursuit.host;

/**
 * The activity's way back into the game. A message names a scene object and one of its
 * operations; the game runs it on its own thread at the start of its next frame, so this may be
 * called from any thread. A completed rewarded video is
 * {@code sendMessage("Nativebridge", "Callback_RewardAd", "")}.
 */
public final class GameMessages {
    private GameMessages() {}

    public static native void sendMessage(String objectName, String method, String argument);
}
