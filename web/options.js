// The game's command line from the page's URL query: ?seed=7&lang=zh_CN&autopilot=1 gives
// --seed 7 --lang zh_CN --autopilot, plus the page's own defaults (the preference database in the
// browser's storage, the OpenGL ES dialect WebGL 2 is). Loaded by the page, and by its tests.
'use strict';
(function (root) {
  // Options that take no value: "?autopilot=1" (or "?autopilot") gives --autopilot, "=0" leaves it out.
  const FLAGS = new Set(['autopilot']);
  const ON = /^(1|true|yes|on)$/i;
  const OFF = /^(0|false|no|off)$/i;

  function argumentsFrom(search, prefsPath) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (FLAGS.has(name) && OFF.test(value)) continue;
      // A flag, or a name with no value: the option alone (the game says if it needs a value).
      if (value === '' || (FLAGS.has(name) && ON.test(value))) args.push('--' + name);
      else args.push('--' + name, value);
    }
    if (!args.includes('--prefs')) args.push('--prefs', prefsPath);
    if (!args.includes('--gl')) args.push('--gl', 'es');
    return args;
  }

  const api = { argumentsFrom };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.pursuitOptions = api;
})(this);
