// The web build in Debian's headless chromium: a new player is taught level 1 and solves it
// with the keys the hand points at (touch, the physical keyboard and the mouse), the saves
// survive a reload and a browser killed outright, and the page at rest asks for no frames.
//
//   node --test tests/web/   (after scripts/web-build; scripts/web-test does both)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web-serve.mjs';
import { launch } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.GLYPHICA_WEB_SITE ?? join(root, 'build', 'web', 'site');
const screenshot = join(root, 'build', 'web', 'page-540x1170.png');
const phone = { width: 540, height: 1170, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let server;
let address;
before(async () => {
  assert.ok(existsSync(join(site, 'glyphica.wasm')), `no web build in ${site} (scripts/web-build makes it)`);
  ({ server, address } = await serve(site));
});
after(() => server?.close());

// A page of the game with its test driver, counting the animation frames it asks for.
async function open(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.evaluateOnNewDocument(() => {
    window.glyphicaAnimationFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => { ++window.glyphicaAnimationFrames; return ask(callback); };
  });
  await page.goto(`${address}?driver`);
  return { page, problems };
}

const dump = async (page) => JSON.parse(await page.evaluate(() => Module.glyphicaDump()));

// Polls the dump until `ready` says yes (at most `seconds`); returns that dump.
async function waitFor(page, what, ready, seconds = 30) {
  await page.waitForFunction(() => window.Module && Module.glyphicaDump, { timeout: seconds * 1000 });
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (ready(state)) return state;
    if (Date.now() > end) assert.fail(`${what} did not come within ${seconds} s: ${JSON.stringify({ screen: state.screen, popups: state.popups, tutorial: state.tutorial })}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The element of that name (the first active one, in drawing order) in the dump's tree.
function element(state, name) {
  const stack = [...state.tree].reverse();
  while (stack.length) {
    const node = stack.pop();
    if (!node.active) continue;
    if (node.name === name) return node;
    stack.push(...[...(node.children ?? [])].reverse());
  }
  assert.fail(`no active element ${name}`);
}

// Its centre in CSS pixels (the dump's rectangles are output pixels, from the top left).
const centre = (node) => ({ x: node.rect[0] + node.rect[2] / 2, y: node.rect[1] + node.rect[3] / 2 });

// Presses the element `name` with `press(x, y)` until `ready` (a button takes input only once
// it has come in); returns the dump that shows it.
async function pressUntil(page, name, ready, press) {
  let state = await dump(page);
  for (let presses = 0; !ready(state); ++presses) {
    assert.ok(presses < 20, `pressing ${name} leads on: ${JSON.stringify({ screen: state.screen, popups: state.popups })}`);
    const found = (() => { try { return element(state, name); } catch { return null; } })();
    if (found) {
      const { x, y } = centre(found);
      await press(x, y);
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
    state = await dump(page);
  }
  return state;
}

// Everything the page has written to the browser's storage, with nothing left to write.
const storageSettled = (page) =>
  page.waitForFunction(() => { const s = Module.glyphicaStorage; return s && s.written > 0 && !s.pending && s.running === 0; },
                       { timeout: 10000 });

// A page at rest asks for no animation frame and runs no frame until one is due: tried a second
// at a time, until a whole second passes with nothing due in it (the avatar smiles now and then).
async function atRest(page) {
  for (let tries = 0; tries < 30; ++tries) {
    const before = await dump(page);
    const asked = await page.evaluate(() => window.glyphicaAnimationFrames);
    if (before.frames.dueNow.length > 0 || (before.nextFrameIn ?? Infinity) < 1.5) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      continue;
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const afterwards = await dump(page);
    assert.equal(afterwards.frames.run, before.frames.run, 'no frame ran while nothing was due');
    assert.equal(await page.evaluate(() => window.glyphicaAnimationFrames), asked, 'no animation frame was asked for');
    return;
  }
  assert.fail('the page never came to rest');
}

const levelLabel = (state) => (state.header?.play?.labels ?? []).join(' ');

test('a new player is taught level 1, solves it, and is on level 2, at rest, after a reload and after a killed browser', async () => {
  const first = await launch();
  let profileKept = false;
  try {
    const { page, problems } = await open(first.browser);
    let state = await waitFor(page, 'the first lesson', (s) => s.screen === 'Game' && s.tutorial?.hand === 'key H');
    assert.equal(state.gameScreen.level, 1);
    await page.screenshot({ path: screenshot });

    // The hand points at each key of the first word in turn; touch and the physical keyboard take turns.
    let typed = 0;
    while (state.tutorial.state < 7) {
      const hand = state.tutorial.hand ?? '';
      assert.match(hand, /^key [A-Z]$/, `the hand points at a key in step ${state.tutorial.step}`);
      const letter = hand.slice(4);
      if (typed++ % 2 === 0) {
        const { x, y } = centre(element(state, `Key ${letter}`));
        await page.touchscreen.tap(x, y);
      } else {
        await page.keyboard.press(`Key${letter}`);
      }
      const before = state.tutorial.state;
      state = await waitFor(page, `the step after ${letter}`, (s) => s.tutorial.state !== before && (s.tutorial.state >= 7 || s.tutorial.hand));
    }
    // The second word starts with a click on the cell the hand points at.
    state = await waitFor(page, 'the hand on a cell', (s) => /^cell \d+$/.test(s.tutorial.hand ?? ''));
    const { x, y } = centre(element(state, `Cell ${state.tutorial.hand.slice(5)}`));
    await page.mouse.click(x, y);
    // Then the hand shows each next key after a pause.
    for (let keys = 0; !(state.popups ?? []).some((p) => p.type === 'LevelCompleted'); ++keys) {
      assert.ok(keys < 40, 'the phrase is finished within 40 keys');
      state = await waitFor(page, 'the next key', (s) => /^key [A-Z]$/.test(s.tutorial.hand ?? '') ||
                                                         (s.popups ?? []).some((p) => p.type === 'LevelCompleted'));
      if (state.tutorial.hand?.startsWith('key ')) {
        await page.keyboard.press(`Key${state.tutorial.hand.slice(4)}`);
        await new Promise((resolve) => setTimeout(resolve, 300));
        state = await dump(page);
      }
    }
    state = await waitFor(page, 'the completed level', (s) => s.popups.some((p) => p.type === 'LevelCompleted' && p.header === 'Level 1'));
    state = await pressUntil(page, 'BtnNext', (s) => s.screen === 'Main' && s.popups.length === 0,
                             (x, y) => page.mouse.click(x, y));
    assert.match(levelLabel(state), /Level 2/);

    // Reloaded at once: leaving the page writes the saves and hands them to the browser.
    await page.reload();
    // The main screen, with the level the player is on (the play button's label follows the screen).
    state = await waitFor(page, 'the main screen with level 2 after a reload', (s) => s.screen === 'Main' && /Level 2/.test(levelLabel(s)), 10);
    assert.equal(state.tutorial.step, 'PlayButton');
    assert.deepEqual(problems, [], 'the page reported no errors');

    // A browser killed outright keeps what the page had reported written.
    await storageSettled(page);
    first.browser.process().kill('SIGKILL');
    profileKept = true;
  } finally {
    if (!profileKept) {
      await first.browser.close();
      first.removeProfile();
    }
  }
  const second = await launch({ profile: first.userDataDir });
  try {
    const { page } = await open(second.browser);
    let state = await waitFor(page, 'the main screen with level 2 in a new browser',
                              (s) => s.screen === 'Main' && /Level 2/.test(levelLabel(s)), 10);
    // Into level 2 and back out with the back key (Escape): the main screen, its lessons done, at rest.
    await pressUntil(page, 'Play', (s) => s.screen === 'Game' && s.gameScreen?.level === 2, (x, y) => page.touchscreen.tap(x, y));
    await page.keyboard.press('Escape');
    state = await waitFor(page, 'the main screen again', (s) => s.screen === 'Main' && s.popups.length === 0);
    await atRest(page);
  } finally {
    await second.browser.close();
    second.removeProfile();
  }
});
