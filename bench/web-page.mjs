// The web build's figures in Debian's headless chromium, served from this machine:
//   bytes   everything the browser downloads on a first visit (the page, the program, the
//           assets, and the service worker's copies), as sent, gzip where the host compresses;
//   firstFrameMs, interactiveMs  from navigation to the first drawn frame and to the first
//           screen that takes input (a new player's first lesson);
//   restCpu over 20 s on the main screen at rest: the page's main thread (its tasks, as the
//           DevTools protocol counts them) and all of chromium's processes, in shares of a core.
//
//   node bench/web-page.mjs   (after scripts/web-build and npm ci in tests/web)
import { readFileSync, readdirSync } from 'node:fs';
import { serve } from '../scripts/web-serve.mjs';
import { launch } from '../tests/web/browser.mjs';
import { levelLabel, open, playFirstLevel, pressKeyUntil, pressUntil, site, waitFor } from '../tests/web/game.mjs';

const restSeconds = 20;
const ticksPerSecond = 100; // USER_HZ, as /proc counts

// The CPU time of a process and all of its descendants, in seconds, in all and by the kind
// of chromium process (--type=renderer, gpu-process, utility: the audio service, ...).
function treeCpuSeconds(rootPid) {
  const parents = new Map(), cpu = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch {}
  }
  const kinds = {};
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let at = pid; at; at = parents.get(at)) {
      if (at !== rootPid) continue;
      total += seconds;
      let kind = 'browser';
      try {
        const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
        const type = command.find((a) => a.startsWith('--type='));
        const service = command.find((a) => a.startsWith('--utility-sub-type='));
        kind = type ? type.slice(7) + (service ? `:${service.slice(19).split('.').pop()}` : '') : 'browser';
      } catch {}
      kinds[kind] = (kinds[kind] ?? 0) + seconds;
      break;
    }
  }
  return { total, kinds };
}

const share = (from, to, seconds) => +((to - from) / seconds).toFixed(4);

const { server, address } = await serve(site);
const { browser, removeProfile } = await launch();
try {
  const { page } = await open(browser, address);
  let state = await waitFor(page, 'the first lesson', (s) => s.screen === 'Game' && s.tutorial?.hand === 'key H');
  const times = await page.evaluate(() => window.glyphicaTimes);
  // The service worker keeps its copies once the game runs.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const bytes = server.bytesSent;

  state = await playFirstLevel(page, state);
  await pressUntil(page, 'Play', (s) => s.screen === 'Game' && s.gameScreen?.level === 2, (x, y) => page.touchscreen.tap(x, y));
  await pressKeyUntil(page, 'Escape', (s) => s.screen === 'Main' && s.popups.length === 0);
  state = await waitFor(page, 'the main screen at rest', (s) => s.screen === 'Main' && s.frames.dueNow.length === 0);
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const taskSeconds = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const pid = browser.process().pid;
  const [tasks0, cpu0, frames0] = [await taskSeconds(), treeCpuSeconds(pid), state.frames.run];
  await new Promise((resolve) => setTimeout(resolve, restSeconds * 1000));
  const [tasks1, cpu1] = [await taskSeconds(), treeCpuSeconds(pid)];
  const frames1 = JSON.parse(await page.evaluate(() => Module.glyphicaDump())).frames.run;
  console.log(JSON.stringify({
    bytes,
    firstFrameMs: Math.round(times.firstFrame),
    interactiveMs: Math.round(times.interactive),
    restCpu: { seconds: restSeconds, pageMainThread: share(tasks0, tasks1, restSeconds),
               allChromium: share(cpu0.total, cpu1.total, restSeconds),
               byProcess: Object.fromEntries(Object.keys(cpu1.kinds).map((k) => [k, share(cpu0.kinds[k] ?? 0, cpu1.kinds[k], restSeconds)])),
               framesRun: frames1 - frames0 },
    mainScreen: levelLabel(state),
  }));
} finally {
  await browser.close();
  removeProfile();
  server.close();
}
