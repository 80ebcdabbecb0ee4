// The page's URL query as the game's command line (web/options.js); run by CTest with node.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { argumentsFrom } = require('../../web/options.js');

const DEFAULTS = ['--prefs', '/data/p.db', '--gl', 'es'];

test('query parameters become options, flags alone, with the page defaults last', () => {
  const cases = [
    ['', DEFAULTS],
    ['?seed=7&lang=zh_CN', ['--seed', '7', '--lang', 'zh_CN', ...DEFAULTS]],
    ['?now=2026-06-01T10:00:00&video=complete', ['--now', '2026-06-01T10:00:00', '--video', 'complete', ...DEFAULTS]],
    ['?autopilot=1', ['--autopilot', ...DEFAULTS]],
    ['?autopilot', ['--autopilot', ...DEFAULTS]],
    ['?autopilot=true', ['--autopilot', ...DEFAULTS]],
    ['?autopilot=0', DEFAULTS],
    ['?autopilot=off', DEFAULTS],
    // A value a flag cannot take goes to the game, which refuses it in its own words.
    ['?autopilot=2', ['--autopilot', '2', ...DEFAULTS]],
    // A name with no value is the option alone; the game says when it needs one.
    ['?headless', ['--headless', ...DEFAULTS]],
    ['?seed=', ['--seed', ...DEFAULTS]],
    // Decoded as a URL: spaces and plus signs, and an option given twice reaches the game twice.
    ['?script=a%20b%2Bc', ['--script', 'a b+c', ...DEFAULTS]],
    ['?seed=1&seed=2', ['--seed', '1', '--seed', '2', ...DEFAULTS]],
  ];
  for (const [query, expected] of cases) assert.deepStrictEqual(argumentsFrom(query, '/data/p.db'), expected, query);
});

test('the query may name the database and the dialect itself', () => {
  assert.deepStrictEqual(argumentsFrom('?prefs=/data/other.db&gl=core', '/data/p.db'),
                         ['--prefs', '/data/other.db', '--gl', 'core']);
});
