// Debian's chromium in headless mode for the web tests, driven through its DevTools protocol.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

// The browser on PATH (or GLYPHICA_CHROMIUM): a user's may be installed elsewhere than Debian's.
export function chromiumPath() {
  if (process.env.GLYPHICA_CHROMIUM) return process.env.GLYPHICA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs Debian\'s)');
}

// A headless chromium with a new empty profile; `profile` reuses one (a browser started again).
export async function launch({ profile } = {}) {
  const userDataDir = profile ?? mkdtempSync(join(tmpdir(), 'glyphica-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`];
  // Chromium will not start as root inside its sandbox; the players' browsers are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           ignoreDefaultArgs: ['--enable-automation'], userDataDir });
  return { browser, userDataDir, removeProfile: () => rmSync(userDataDir, { recursive: true, force: true }) };
}
