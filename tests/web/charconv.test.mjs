// The web build's floating-point text conversions (src/platform/web/FloatCharconv.h), in
// their test program built for Node by scripts/web-build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { root } from './game.mjs';

test('floating-point to_chars and from_chars behave as the standard says', () => {
  const program = join(root, 'build', 'web', 'web_charconv_test.js');
  assert.ok(existsSync(program), 'scripts/web-build makes the test program');
  let output;
  try {
    output = execFileSync(process.execPath, [program], { encoding: 'utf8' });
  } catch (error) {
    assert.fail(`the program failed:\n${error.stdout}${error.stderr}`);
  }
  assert.match(output, /^\d+ passed, 0 failed$/m, output);
});
