// The page's reading of web addresses (IBrowser::IsWebAddress over chromium's own URL
// parser), in its test program built by scripts/web-build, on the desktop's cases.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from './browser.mjs';
import { root } from './game.mjs';

test('the page refuses what is no web address and takes every usual form, as the desktop does', async () => {
  const program = join(root, 'build', 'web', 'web_address_test.js');
  assert.ok(existsSync(program), 'scripts/web-build makes the test program');
  const { browser, removeProfile } = await launch();
  try {
    const page = await browser.newPage();
    const lines = [];
    const summary = new Promise((resolve, reject) => {
      page.on('console', (message) => {
        lines.push(message.text());
        if (/^\d+ passed, \d+ failed$/.test(message.text())) resolve(message.text());
      });
      page.on('pageerror', (error) => reject(new Error(`the program failed: ${error.message}\n${lines.join('\n')}`)));
    });
    await page.addScriptTag({ path: program });
    assert.match(await summary, /^\d+ passed, 0 failed$/, lines.join('\n'));
  } finally {
    await browser.close();
    removeProfile();
  }
});
