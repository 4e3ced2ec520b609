// WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (classic W3C WebDriver over HTTP),
// on the X display in DISPLAY. A session is a fresh browser. The driver cannot set the device
// pixel ratio (ratio 1 only) nor move the pointer outside the viewport, and of its buttons only
// the left one works: after a press of the middle or right one the page hears no release and no
// other press (real X presses of those buttons reach the page as they should).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { DrivenPage } = require('./driven-page');

const kButtons = { left: 0, middle: 1, right: 2 };
const kKeys = { Alt: '\uE00A', Shift: '\uE008', Control: '\uE009', Tab: '\uE004', Enter: '\uE007',
                Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', ArrowLeft: '\uE012',
                ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', F1: '\uE031', Home: '\uE011', End: '\uE010', Backspace: '\uE003' };

// Debian's MiniBrowser lies in the machine's multiarch library folder.
function miniBrowser() {
  if (process.env.PCA_MINIBROWSER) return process.env.PCA_MINIBROWSER;
  for (const folder of fs.readdirSync('/usr/lib')) {
    const file = `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no WebKitGTK MiniBrowser in /usr/lib/*/webkit2gtk-4.1/');
}

function freePort() {
  return new Promise(resolve => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

// A browser that died (its display gone, a crash) leaves the driver's answer pending for ever:
// every request fails after this long instead.
const kAnswerTimeout = 60000;

// The driver's JSON answer, or an error after so many milliseconds. An abort signal would not do:
// on Node 18 a fetch forgets its signal once the garbage collector has run, and waits for ever.
function answerWithin(ms, url, options) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`no answer within ${ms / 1000} s`)), ms); });
  const answer = fetch(url, options).then(response => response.json());
  answer.catch(() => { /* given up on; the driver's end closes it */ });
  return Promise.race([answer, late]).finally(() => clearTimeout(timer));
}

class WebKitPage extends DrivenPage {
  constructor(base, id, width, height) {
    super(width, height);
    this.url = `${base}/session/${id}`;
  }
  async command(method, path, body) {
    const reply = await answerWithin(kAnswerTimeout, this.url + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    }).catch(e => { throw new Error(`WebDriver ${path}: no answer (${e.message})`); });
    if (reply.value && reply.value.error) throw new Error(`WebDriver ${path}: ${reply.value.error}: ${reply.value.message}`);
    return reply.value;
  }
  async evaluate(fn, arg) {
    const script = `const done = arguments[1];
      Promise.resolve().then(() => (${fn})(arguments[0]))
        .then(v => done({ value: v === undefined ? null : v }), e => done({ error: String(e && e.stack || e) }));`;
    const r = await this.command('POST', '/execute/async', { script, args: [arg === undefined ? null : arg] });
    if (r.error) throw new Error('in the page: ' + r.error);
    return r.value;
  }
  pointer(actions) {
    return this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }
  pointerMove(x, y) { return this.pointer([{ type: 'pointerMove', duration: 0, origin: 'viewport', x, y }]); }
  pointerButton(down, button) { return this.pointer([{ type: down ? 'pointerDown' : 'pointerUp', button: kButtons[button] }]); }
  keys(names) {
    const values = names.map(n => kKeys[n] || n);
    const actions = [...values.map(value => ({ type: 'keyDown', value })), ...values.reverse().map(value => ({ type: 'keyUp', value }))];
    return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }
  async screenshot() { return Buffer.from(await this.command('GET', '/screenshot'), 'base64'); }
  // The window's outer size is set; the viewport follows a moment later, a frame smaller. The
  // browser's window has a least width (its toolbar's): below it the viewport stays wider.
  async setViewportSize({ width, height }) {
    const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
    let now = await inner();
    // A second try only where neither side came right (the frame was not yet known).
    for (let attempt = 0; attempt < 2 && (attempt === 0 ? now[0] !== width || now[1] !== height : now[0] !== width && now[1] !== height); ++attempt) {
      const outer = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect', { width: outer.width + width - now[0], height: outer.height + height - now[1] });
      const started = Date.now();
      let last = now, steady = Date.now();
      for (;;) {
        await this.waitForTimeout(20);
        now = await inner();
        if (now[0] === width && now[1] === height) break;
        if (now[0] !== last[0] || now[1] !== last[1]) { last = now; steady = Date.now(); }
        if (Date.now() - started > 2000 || (Date.now() - started > 250 && Date.now() - steady > 150)) break;
      }
    }
    [this.width, this.height] = now;
  }
}

// The driver, its browsers in its own process group (so that a browser that never came up goes
// with it), and what it printed, for the log of a session that did not start.
async function startDriver() {
  const port = await freePort();
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pca-webkit-')), 'driver.log');
  const out = fs.openSync(log, 'w');
  const driver = spawn(process.env.PCA_WEBKITDRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`],
                       { stdio: ['ignore', out, out], detached: true });
  fs.closeSync(out);
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try { if ((await (await fetch(base + '/status')).json()).value.ready) break; } catch (e) { /* not yet up */ }
    if (i > 200) throw new Error('WebKitWebDriver did not start');
    await new Promise(r => setTimeout(r, 50));
  }
  const stop = () => {
    try { process.kill(-driver.pid, 'SIGKILL'); } catch (e) { /* gone already */ }
    fs.rmSync(path.dirname(log), { recursive: true, force: true });
  };
  const printed = () => fs.readFileSync(log, 'utf8').trim().split('\n').slice(-10).join('\n');
  return { base, stop, printed };
}

// A new session is a new browser, up in a second or two. Rarely (once on the CI machine so far,
// in the middle of a run) the driver never answers: the browser did not come up. That is the
// machine's, not the page's: the driver is then started afresh and asked once more, in the log.
const kSessionTimeout = 30000;
async function newSession(base) {
  const answer = await answerWithin(kSessionTimeout, base + '/session', {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: miniBrowser(),
        args: ['--automation'],
      },
    } } }),
  }).catch(e => { throw Object.assign(new Error(`no WebKit session: no answer from WebKitWebDriver (${e.message})`), { noAnswer: true }); });
  const reply = answer.value;
  if (!reply.sessionId) throw new Error('no WebKit session: ' + JSON.stringify(reply));
  return reply.sessionId;
}

async function launch() {
  let driver = await startDriver();
  return {
    name: 'webkit', ratios: [1], outside: false, buttons: ['left'],
    async open(url, width, height, ratio) {
      if (ratio !== 1) throw new Error('WebKitWebDriver sets no device pixel ratio');
      let id;
      try {
        id = await newSession(driver.base);
      } catch (e) {
        if (!e.noAnswer) throw e;
        console.log(`webkit: ${e.message}; the driver printed:\n${driver.printed() || '(nothing)'}\n` +
                    'webkit: the driver started afresh and asked once more');
        driver.stop();
        driver = await startDriver();
        id = await newSession(driver.base);
      }
      const page = new WebKitPage(driver.base, id, width, height);
      await page.command('POST', '/url', { url: 'about:blank' });
      await page.setViewportSize({ width, height });
      await page.command('POST', '/url', { url });
      const context = { close: () => page.command('DELETE', '') };
      return { context, page, problems: [], problemList: () => page.pageProblems() };
    },
    close: async () => { driver.stop(); },
  };
}

module.exports = { launch };
