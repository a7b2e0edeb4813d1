// The browser build played in headless chromium on a phone-sized, touch screen, driven through
// the DevTools protocol over a pipe (no browser download, no npm package).
//
//   node tests/web/browser_test.mjs PAGE_DIR [SCREENSHOT.png]
//
// It serves PAGE_DIR on 127.0.0.1, then checks what a player sees and does: the start screen is
// drawn, Play and a level lead into "level 1", the on-screen joystick held by one finger moves
// the character while a second finger jumps, sound runs after the first touch, a portrait phone
// is asked to turn, and the unlocked-level mark outlives a reload. It prints "N passed, N failed".
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const [pageDir, screenshotFile] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node tests/web/browser_test.mjs PAGE_DIR [SCREENSHOT.png]');
  process.exit(2);
}

const phone = { width: 844, height: 390 }; // a phone held sideways, in CSS pixels
const reference = 720; // the canvases' reference height, which they match
const waitLimitMs = 60000; // how long a condition may take before the check fails
const downloadLimit = 5 * 1024 * 1024; // bytes, gzipped, of everything the page loads

// --- The browser and its protocol ---------------------------------------------------------

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/bootstrap --web installs it)');
}

/** Chromium with the DevTools protocol on fds 3 (commands in) and 4 (replies out). */
class Browser {
  constructor() {
    this.profile = mkdtempSync(join(tmpdir(), 'gladefall-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--remote-debugging-pipe', `--user-data-dir=${this.profile}`,
      '--autoplay-policy=user-gesture-required', 'about:blank',
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    this.child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.child.stderr.on('data', () => {}); // chromium is chatty about the missing system bus
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    this.child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    this.exited = new Promise((done) => this.child.once('exit', done));
  }

  receive(message) {
    const waiter = this.pending.get(message.id);
    if (!waiter) return this.listeners.forEach((listen) => listen(message));
    this.pending.delete(message.id);
    if (message.error) waiter.fail(new Error(`${waiter.method}: ${message.error.message}`));
    else waiter.done(message.result);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this.pending.set(id, { done, fail, method }));
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

/** One tab, with the page's console kept for the report of a failure. */
class Tab {
  static async open(browser) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(browser, sessionId);
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled')
        tab.console.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
      if (m.method === 'Runtime.exceptionThrown')
        tab.console.push('exception: ' + m.params.exceptionDetails.exception?.description);
    });
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await tab.resize(phone.width, phone.height);
    return tab;
  }

  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  resize(width, height) {
    this.size = { width, height };
    return this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 2, mobile: true,
      screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 }
                                        : { type: 'portraitPrimary', angle: 0 },
    });
  }

  async eval(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  /** A probe path of the running game, through the page's window.gladefall. */
  async probe(path) {
    const answer = await this.eval(`window.gladefall ? gladefall.probe(${JSON.stringify(path)}) : {error: 'no page yet'}`);
    if ('error' in answer) throw new Error(`probe ${path}: ${answer.error}`);
    return answer.value;
  }

  async set(path, value) {
    const answer = await this.eval(`gladefall.set(${JSON.stringify(path)}, ${JSON.stringify(value)})`);
    if ('error' in answer) throw new Error(`set ${path}: ${answer.error}`);
  }

  /** Waits until `test` holds, polling; fails with `what` when it never does. */
  async until(what, test) {
    const start = Date.now();
    let last;
    for (;;) {
      try {
        if (await test()) return;
      } catch (e) {
        last = e;
      }
      if (Date.now() - start > waitLimitMs)
        throw new Error(`never ${what}${last ? ` (last: ${last.message})` : ''}`);
      await new Promise((done) => setTimeout(done, 100));
    }
  }

  async load(url) {
    await this.send('Page.navigate', { url });
    await this.until('started the game', async () => (await this.probe('scene.name')) === 'start');
  }

  /**
   * The page point of a UI place: an anchor on the screen (0..1 each way, from bottom-left) and
   * an offset from it in canvas units. The game's screen is the window, and the canvases match
   * their reference height.
   */
  place(anchorX, anchorY, dx = 0, dy = 0) {
    const unit = this.size.height / reference;
    return {
      x: anchorX * this.size.width + dx * unit,
      y: this.size.height - (anchorY * this.size.height + dy * unit),
    };
  }

  /** Sends the fingers now on the screen: [{id, x, y}] in page coordinates. */
  touch(type, fingers) {
    const touchPoints = fingers.map(({ id, x, y }) => ({ id, x, y }));
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap({ x, y }) {
    await this.touch('touchStart', [{ id: 0, x, y }]);
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(3);
  }

  /** Lets the game run `n` frames. */
  async frames(n) {
    const start = await this.probe('time.frame');
    await this.until(`ran ${n} frames`, async () => (await this.probe('time.frame')) >= start + n);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return data;
  }

  /** What a screenshot shows: how many colours, and the share of pixels that are not black. */
  async picture(png) {
    return this.eval(`(async () => {
      const image = new Image();
      image.src = 'data:image/png;base64,${png}';
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30) lit++;
      }
      return { colours: colours.size, lit: lit / (pixels.length / 4) };
    })()`);
  }
}

// --- The checks -----------------------------------------------------------------------------

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

await check('the download stays under 5 MB gzipped', () => {
  const files = readdirSync(pageDir).filter((name) => name.startsWith('index.'));
  expect(files.some((name) => name.endsWith('.wasm')), `no index.wasm in ${pageDir}`);
  const bytes = files.reduce((sum, name) => sum + gzipSync(readFileSync(join(pageDir, name))).length, 0);
  console.log(`     ${files.join(' ')}: ${(bytes / 1024 / 1024).toFixed(2)} MB gzipped`);
  expect(bytes < downloadLimit, `${bytes} bytes gzipped`);
});

const { server, url } = await serve(pageDir);
const browser = new Browser();
let tab;
try {
  tab = await Tab.open(browser);
  await tab.load(url);

  await check('the start screen is drawn on a canvas that fills the window', async () => {
    await tab.frames(10);
    const shot = await tab.screenshot();
    const picture = await tab.picture(shot);
    expect(picture.colours >= 16, `only ${picture.colours} colours on screen`);
    expect(picture.lit > 0.2, `only ${(picture.lit * 100).toFixed(1)}% of the screen is lit`);
    const canvas = await tab.eval(`(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return {width: c.width, height: c.height, loading: !!document.getElementById('loading')};
    })()`);
    expect(canvas.width === phone.width && canvas.height === phone.height,
           `the canvas is ${canvas.width}x${canvas.height} in a ${phone.width}x${phone.height} window`);
    expect(!canvas.loading, 'the loading bar is still shown');
  });

  await check('sound runs after the first touch', async () => {
    // Headless chromium lets pages play at once; a phone's browser holds sound back until a
    // gesture, which is what this suspension stands for.
    const audio = 'Module.SDL2.audioContext';
    await tab.eval(`${audio}.suspend().then(() => ${audio}.state)`);
    expect((await tab.eval(`${audio}.state`)) === 'suspended', 'the sound could not be held back');
    await tab.tap(tab.place(0, 1, 20, -20)); // an empty corner of the start screen
    await tab.until('started the sound', async () => (await tab.eval(`${audio}.state`)) === 'running');
  });

  await check('tapping Play and then a level enters "level 1"', async () => {
    await tab.tap(tab.place(0.5, 0.5, 0, 40)); // Play
    await tab.until('showed the level select', () => tab.probe('Canvas/LevelSelect.active'));
    await tab.tap(tab.place(0.5, 0.5, 0, 90)); // act 1
    await tab.until('showed act 1', () => tab.probe('Canvas/LvlMenu1.active'));
    await tab.tap(tab.place(0.5, 0.5, -330, 30)); // level 1
    await tab.until('entered level 1', async () => (await tab.probe('scene.name')) === 'level 1');
  });

  await check('one finger on the joystick moves the character while another jumps', async () => {
    await tab.frames(30); // let the character land
    const [x0, y0] = await tab.probe('Player1.position');
    const stick = { id: 0, ...tab.place(0, 0, 170, 170) }; // the knob at rest
    await tab.touch('touchStart', [stick]);
    for (const dx of [30, 60, 90]) {
      await tab.frames(1);
      stick.x = tab.place(0, 0, 170 + dx, 170).x;
      await tab.touch('touchMove', [stick]);
    }
    await tab.until('moved right', async () => (await tab.probe('Player1.position'))[0] > x0 + 1);
    const [x1] = await tab.probe('Player1.position');
    const jump = { id: 1, ...tab.place(1, 0, -140, 140) };
    await tab.touch('touchStart', [stick, jump]);
    await tab.until('jumped', async () => (await tab.probe('Player1.position'))[1] > y0 + 0.5);
    await tab.touch('touchEnd', [stick]);
    await tab.until('kept moving right while jumping',
      async () => (await tab.probe('Player1.position'))[0] > x1 + 1);
    if (screenshotFile) writeFileSync(screenshotFile, Buffer.from(await tab.screenshot(), 'base64'));
    await tab.touch('touchEnd', []);
  });

  await check('the unlocked-level mark outlives a reload', async () => {
    expect(!(await tab.probe('prefs.UnlockedLvls')), 'a level was unlocked before any was finished');
    const commits = await tab.eval('gladefall.commits()');
    // Finish the level: the key in hand, the character at the exit door.
    await tab.set('Player1/keyScript.keys', 1);
    await tab.set('Player1.position', await tab.probe('Door.position'));
    await tab.until('finished the level', async () => (await tab.probe('prefs.UnlockedLvls')) >= 1);
    const mark = await tab.probe('prefs.UnlockedLvls');
    await tab.until('kept the progress in the browser', async () =>
      (await tab.eval('gladefall.commits()')) > commits && !(await tab.eval('gladefall.saving()')));
    await tab.load(url);
    expect((await tab.probe('prefs.UnlockedLvls')) === mark, 'the mark was lost in the reload');
    await tab.tap(tab.place(0.5, 0.5, 0, 40)); // Play: the level select reads the mark
    await tab.until('showed the level select', () => tab.probe('Canvas/LevelSelect.active'));
    expect(await tab.probe('Canvas/LvlMenu1/Level2/Button.interactable'), 'level 2 is still locked');
  });

  await check('a phone held upright is asked to turn', async () => {
    const turnShown = () => tab.eval(`getComputedStyle(document.getElementById('turn')).display !== 'none'`);
    expect(!(await turnShown()), 'the note shows on a phone held sideways');
    await tab.resize(phone.height, phone.width);
    await tab.until('asked to turn the phone', turnShown);
    await tab.resize(phone.width, phone.height);
    await tab.until('hid the note again', async () => !(await turnShown()));
  });

  await check('a phone turned to another shape lays the screen out again', async () => {
    const sized = (width, height) => async () => {
      const [w, h] = await tab.probe('screen.size');
      return w === width && h === height;
    };
    await tab.until(`laid out at ${phone.width}x${phone.height}`, sized(phone.width, phone.height));
    const other = { width: 740, height: 360 };
    await tab.resize(other.width, other.height);
    await tab.until(`laid out at ${other.width}x${other.height}`, sized(other.width, other.height));
    await tab.tap(tab.place(0.5, 0.5, 0, 90)); // act 1, where the new layout puts it
    await tab.until('showed act 1', () => tab.probe('Canvas/LvlMenu1.active'));
    await tab.resize(phone.width, phone.height);
    await tab.until('laid out as before', sized(phone.width, phone.height));
  });

  await check('Quit ends the game and the page offers to play again', async () => {
    await tab.load(url);
    const pause = () => new Promise((done) => setTimeout(done, 300));
    await tab.touch('touchStart', [{ id: 0, ...tab.place(0.5, 0.5, 0, -70) }]); // Quit
    await tab.frames(3);
    await tab.touch('touchEnd', []); // no frames run after this one
    await tab.until('showed the restart note', () => tab.eval('gladefall.ended()'));
    const frame = await tab.probe('time.frame');
    await pause();
    expect((await tab.probe('time.frame')) === frame, 'frames still run after Quit');
    await tab.touch('touchStart', [{ id: 0, ...tab.place(0.5, 0.5) }]);
    await tab.touch('touchEnd', []);
    await tab.until('started again', async () =>
      !(await tab.eval('gladefall.ended()')) && (await tab.probe('scene.name')) === 'start');
  });
} catch (e) {
  results.push(false);
  console.log(`FAIL the page could not be driven: ${e.message}`);
} finally {
  if (results.includes(false) && tab) console.log('page console:\n  ' + tab.console.slice(-30).join('\n  '));
  await browser.close();
  server.close();
}

const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length && results.length > 0 ? 0 : 1);
