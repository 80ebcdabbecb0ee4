"""Frame timing measured inside a page: every animation-frame callback's start and the time it ran,
and when the first one drew. Installed before the page's scripts, it wraps requestAnimationFrame, so
the game's page and the bare WebGL2 page are measured the same way."""

PROBE = r"""
(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const p = { starts: [], work: [], firstAt: null, recording: false };
  window.__probe = p;
  window.requestAnimationFrame = (cb) => raf((t) => {
    const s = performance.now();
    cb(t);
    const e = performance.now();
    if (p.firstAt === null) p.firstAt = e;
    if (p.recording) { p.starts.push(s); p.work.push(e - s); }
  });
  p.start = () => { p.starts = []; p.work = []; p.recording = true; };
  p.stop = () => {
    p.recording = false;
    const iv = [];
    for (let i = 1; i < p.starts.length; i++) iv.push(p.starts[i] - p.starts[i - 1]);
    const sorted = (a) => a.slice().sort((x, y) => x - y);
    const q = (a, f) => a.length ? sorted(a)[Math.min(a.length - 1, Math.floor(f * a.length))] : null;
    const span = p.starts.length > 1 ? p.starts[p.starts.length - 1] - p.starts[0] : 0;
    return { frames: p.starts.length, seconds: span / 1000,
             fps: span > 0 ? 1000 * (p.starts.length - 1) / span : 0,
             intervalP50: q(iv, 0.5), intervalP99: q(iv, 0.99), intervalMax: iv.length ? Math.max(...iv) : null,
             late: iv.filter(x => x > 1000 / 60 * 1.5).length,
             workMean: p.work.length ? p.work.reduce((a, b) => a + b, 0) / p.work.length : null,
             workP99: q(p.work, 0.99) };
  };
})();
"""
