package pursuit.hosttest;

/** An activity whose host methods are absent or have other signatures than the game calls. */
public class MismatchedActivity {
    public void showBannerAd_QEV(int show) {}

    public void showRectAd_QEV(Boolean show) {}

    public int showInterstitialAd_QEV() { return 0; }

    public static void showRewardedVideoAd_QEV() {}

    public void showTips_QEV(CharSequence message) {}

    public String isEnglish_QEV() { return "true"; }

    public void postMessage_QEV(String eventName) {}

    public void rateapp() {}
}
