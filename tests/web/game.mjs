// Playing the web build from a test (or a benchmark): the page with its test driver, the
// dump, elements by name, and the first level as the lesson leads a new player through it.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = process.env.GLYPHICA_WEB_SITE ?? join(root, 'build', 'web', 'site');
// A phone at the size of the game's pictures.
export const phone = { width: 540, height: 1170, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// A page of the game with its test driver, counting the animation frames it asks for.
export async function open(browser, address) {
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

export const dump = async (page) => JSON.parse(await page.evaluate(() => Module.glyphicaDump()));

// Polls the dump until `ready` says yes (at most `seconds`); returns that dump.
export async function waitFor(page, what, ready, seconds = 30) {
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
export function element(state, name) {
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
export const centre = (node) => ({ x: node.rect[0] + node.rect[2] / 2, y: node.rect[1] + node.rect[3] / 2 });

// Presses the element `name` with `press(x, y)` until `ready` (a button takes input only once
// it has come in); returns the dump that shows it.
export async function pressUntil(page, name, ready, press) {
  let state = await dump(page);
  for (let presses = 0; !ready(state); ++presses) {
    assert.ok(presses < 60, `pressing ${name} leads on: ${JSON.stringify({ screen: state.screen, popups: state.popups })}`);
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

// Presses the physical key `key` until `ready` (a screen takes keys only once it has come in).
export async function pressKeyUntil(page, key, ready) {
  let state = await dump(page);
  for (let presses = 0; !ready(state); ++presses) {
    assert.ok(presses < 60, `pressing ${key} leads on: ${JSON.stringify({ screen: state.screen, popups: state.popups })}`);
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 500));
    state = await dump(page);
  }
  return state;
}

// Everything the page has written to the browser's storage, with nothing left to write.
export const storageSettled = (page) =>
  page.waitForFunction(() => { const s = Module.glyphicaStorage; return s && s.written > 0 && !s.pending && s.running === 0; },
                       { timeout: 10000 });

export const levelLabel = (state) => (state.header?.play?.labels ?? []).join(' ');


// Level 1 from the first lesson, pressing only what the hand points at: the keys of the first
// word (touch and the physical keyboard in turn), the cell it points at (the mouse), then each
// key it shows after a pause; then on to the main screen. Returns the main screen's dump.
export async function playFirstLevel(page, state) {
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
  return state;
}
