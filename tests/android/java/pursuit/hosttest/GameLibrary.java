package pursuit.hosttest;

/**
 * Loads the game's native library from Java, as an app's activity does, so that the VM runs its
 * JNI_OnLoad with this class's loader: the app's, which sees the host classes.
 */
public final class GameLibrary {
    private GameLibrary() {}

    public static void load(String path) { System.load(path); }
}
