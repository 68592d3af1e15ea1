// The web build in Debian's headless chromium: a new player is taught level 1 and solves it
// with the keys the hand points at (touch, the physical keyboard and the mouse), the saves
// survive a reload and a browser killed outright, and the page at rest asks for no frames; a
// second tab waits for the first; the game follows the browser's colour scheme.
//
//   node --test tests/web/   (after scripts/web-build; scripts/web-test does both)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../scripts/web-serve.mjs';
import { launch } from './browser.mjs';
import { levelLabel, open, playFirstLevel, pressKeyUntil, pressUntil, root, site, storageSettled, waitFor, dump } from './game.mjs';

const screenshot = join(root, 'build', 'web', 'page-540x1170.png');

let server;
let address;
before(async () => {
  assert.ok(existsSync(join(site, 'glyphica.wasm')), `no web build in ${site} (scripts/web-build makes it)`);
  ({ server, address } = await serve(site));
});
after(() => server?.close());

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

test('a new player is taught level 1, solves it, and is on level 2, at rest, after a reload and after a killed browser', async () => {
  const first = await launch();
  let profileKept = false;
  let queued = 0;
  try {
    const { page, problems } = await open(first.browser, address);
    let state = await waitFor(page, 'the first lesson', (s) => s.screen === 'Game' && s.tutorial?.hand === 'key H');
    assert.equal(state.gameScreen.level, 1);
    await page.screenshot({ path: screenshot });

    state = await playFirstLevel(page, state);
    assert.match(levelLabel(state), /Level 2/);

    // Reloaded at once: leaving the page writes the saves and hands them to the browser.
    await page.reload();
    // The main screen, with the level the player is on (the play button's label follows the screen).
    state = await waitFor(page, 'the main screen with level 2 after a reload', (s) => s.screen === 'Main' && /Level 2/.test(levelLabel(s)));
    assert.equal(state.tutorial.step, 'PlayButton');
    assert.deepEqual(problems, [], 'the page reported no errors');

    // A browser killed outright keeps what the page had reported written: the saves, and every
    // in-house event logged (none is sent: the collection address ships empty).
    await storageSettled(page);
    queued = (await dump(page)).analytics.inhouseQueue;
    assert.ok(queued > 0, 'in-house events are queued');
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
    const { page } = await open(second.browser, address);
    let state = await waitFor(page, 'the main screen with level 2 in a new browser',
                              (s) => s.screen === 'Main' && /Level 2/.test(levelLabel(s)));
    assert.ok(state.analytics.inhouseQueue >= queued, `the ${queued} queued events are kept (${state.analytics.inhouseQueue})`);
    // Into level 2 and back out with the back key (Escape): the main screen, its lessons done, at rest.
    await pressUntil(page, 'Play', (s) => s.screen === 'Game' && s.gameScreen?.level === 2, (x, y) => page.touchscreen.tap(x, y));
    state = await pressKeyUntil(page, 'Escape', (s) => s.screen === 'Main' && s.popups.length === 0);
    await atRest(page);
    assert.ok(await page.$eval('#message', (message) => message.hidden), 'the game still runs (one back too many would end it)');
  } finally {
    await second.browser.close();
    second.removeProfile();
  }
});

// Two pages on one storage would each write their own copy of the data folder back over the
// other's: the second waits, and goes on from what the first wrote once that one is closed.
test('a second tab waits while the first has the game open, then goes on from what it wrote', async () => {
  const { browser, removeProfile } = await launch();
  try {
    const first = await open(browser, address);
    let state = await waitFor(first.page, 'the first lesson', (s) => s.screen === 'Game' && s.tutorial?.hand === 'key H');
    const second = await open(browser, address);
    await second.page.waitForSelector('#message:not([hidden])');
    assert.match(await second.page.$eval('#message-text', (element) => element.textContent), /open in another tab/);
    assert.equal(await second.page.evaluate(() => Module.glyphicaStorage.waiting), true);

    // The first plays on; what it logs meanwhile is in the storage the second loads.
    await first.page.bringToFront();
    await first.page.keyboard.press('KeyH');
    state = await waitFor(first.page, 'the next step', (s) => s.tutorial.state !== state.tutorial.state);
    await storageSettled(first.page);
    const queued = (await dump(first.page)).analytics.inhouseQueue;
    assert.ok(queued > 0, 'the first page has in-house events queued');
    assert.equal(await second.page.evaluate(() => typeof Module.glyphicaDump), 'undefined', 'the second runs no game meanwhile');

    await first.page.close();
    state = await waitFor(second.page, 'the lesson in the second tab', (s) => s.screen === 'Game');
    assert.ok(await second.page.$eval('#message', (message) => message.hidden));
    assert.ok(state.analytics.inhouseQueue >= queued, `the first page's ${queued} queued events are there (${state.analytics.inhouseQueue})`);
    // Reloaded, it does not wait for itself.
    await second.page.reload();
    await waitFor(second.page, 'the lesson after a reload', (s) => s.screen === 'Game');
    assert.deepEqual([...first.problems, ...second.problems], [], 'the pages reported no errors');
  } finally {
    await browser.close();
    removeProfile();
  }
});

// The browser's preferred colour scheme follows the system's; the game follows it as it changes.
test('the game follows the colour scheme the browser prefers, as it changes', async () => {
  const { browser, removeProfile } = await launch();
  try {
    const { page, problems } = await open(browser, address);
    await waitFor(page, 'the light scheme of a browser that prefers light', (s) => s.device?.colorScheme === 'light');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await waitFor(page, 'the dark scheme', (s) => s.device?.colorScheme === 'dark');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    await waitFor(page, 'the light scheme again', (s) => s.device?.colorScheme === 'light');
    assert.deepEqual(problems, [], 'the page reported no errors');
  } finally {
    await browser.close();
    removeProfile();
  }
});

test('a browser without WebAssembly or without storage is told so', async () => {
  const { browser, removeProfile } = await launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(address);
    const text = () => page.$eval('#message-text', (element) => element.textContent);
    await page.waitForSelector('#message:not([hidden])');
    assert.match(await text(), /no WebAssembly/);

    // Without storage the player is told that nothing is kept, and may play all the same.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    await bare.goto(`${address}?driver`);
    await bare.waitForSelector('#message:not([hidden])');
    assert.match(await bare.$eval('#message-text', (element) => element.textContent), /keeps no data/);
    await bare.click('#message-button');
    await waitFor(bare, 'the first lesson without storage', (s) => s.screen === 'Game');
  } finally {
    await browser.close();
    removeProfile();
  }
});
