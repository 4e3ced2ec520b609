// The learner's own settings on the page, in chromium: the browser's text size for every text
// beside the picture and none in it; forced colours, which draw the picture in the user's two
// colours with the geometry unchanged; and a title line when the page lies in another's frame.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const d = require('./page-driver');

// The sizes of the page's texts beside the picture, with the help, the table and the note open
// in turn, and the chosen value shown.
async function textSizes(page, l) {
  const size = (selector, what = 'fontSize') => page.evaluate(([s, w]) => {
    const el = document.querySelector(s);
    return el ? parseFloat(getComputedStyle(el)[w]) : null;
  }, [selector, what]);
  const sizes = { label: await size('.pca-label') };
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');
  sizes.value = await size('.pca-value-tag');
  await page.keyboard.press('?');
  sizes.help = await size('#pca-help p');
  sizes.heading = await size('#pca-help h3');
  sizes.helpOverflow = await page.evaluate(() => {
    const box = document.getElementById('pca-help'), body = box.querySelector('.pca-help-body');
    return Math.max(body.scrollWidth - body.clientWidth, box.getBoundingClientRect().right - innerWidth);
  });
  await page.keyboard.press('Escape');
  await page.keyboard.press('t');
  sizes.table = await size('#pca-table td');
  await page.keyboard.press('Escape');
  await d.drag(page, l.x(5), l.stripTop(3) + 10, l.x(5), l.stripTop(3) + 4);
  await page.keyboard.press('Alt+o');
  sizes.noteLine = await size('#pca-note', 'lineHeight');
  return sizes;
}

async function browserTextSize(browser, url, t) {
  const width = 547, height = 492, l = d.layout(width, height);
  const p = await d.open(browser, url, width, height), page = p.page;
  const picture = await d.pictureBytes(p);
  const normal = await textSizes(page, l);
  t.check('at the browser\'s 16 px: the help 14 px, its headings 15, the table, the value 13, the note\'s lines 16',
          normal.help === 14 && normal.heading === 15 && normal.table === 13 && normal.value === 13 &&
          normal.noteLine === 16 && normal.label === 13, JSON.stringify(normal));
  const cdp = await p.context.newCDPSession(page);
  await cdp.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
  await page.reload();
  await d.described(page);
  const start = await d.pictureBytes(p);
  t.check('at 24 px the picture is the same, pixel for pixel', start.equals(picture), 'it differs');
  const large = await textSizes(page, l);
  t.check('at the browser\'s 24 px every text beside the picture is half as large again, the form\'s hint as it was',
          large.help === 21 && large.heading === 22.5 && large.table === 19.5 && large.value === 19.5 &&
          large.noteLine === 24 && large.label === 13, JSON.stringify(large));
  console.log(`text sizes at the browser's 16 px: ${JSON.stringify(normal)}; at 24 px: ${JSON.stringify(large)}`);
  await page.setViewportSize({ width: 320, height: 568 });
  await page.keyboard.press('?');
  const narrow = await page.evaluate(() => {
    const box = document.getElementById('pca-help'), body = box.querySelector('.pca-help-body');
    return { overflow: body.scrollWidth - body.clientWidth, right: box.getBoundingClientRect().right };
  });
  t.check('at 24 px on a 320 px page the help reflows inside the page', narrow.overflow <= 0 && narrow.right <= 320,
          JSON.stringify(narrow));
  await t.noProblems('the browser\'s text size', p);
  await p.context.close();
}

const hex = (b, i) => [b[i], b[i + 1], b[i + 2]].map(v => v.toString(16).padStart(2, '0')).join('').toUpperCase();
const rgbHex = css => css.match(/\d+/g).slice(0, 3).map(v => Number(v).toString(16).padStart(2, '0')).join('').toUpperCase();

async function forcedColours(browser, url, t) {
  const width = 547, height = 492, l = d.layout(width, height);
  const p = await d.open(browser, url, width, height), page = p.page;
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');  // a chosen point: its ring
  const normal = await d.pictureBytes(p);
  // The user's colours: chromium's dark forced palette, white on black.
  await page.emulateMedia({ forcedColors: 'active', colorScheme: 'dark' });
  await d.until(page, () => {
    const c = document.getElementById('Ramka');
    return c.getContext('2d').getImageData(0, 0, 1, 1).data[0] !== 239;
  });
  const forced = await d.pictureBytes(p);
  const system = await page.evaluate(() => {
    const probe = document.createElement('div');
    document.body.appendChild(probe);
    const colours = ['Canvas', 'CanvasText', 'Highlight'].map(name => {
      probe.style.cssText = 'forced-color-adjust: none; color: ' + name;
      return getComputedStyle(probe).color;
    });
    probe.remove();
    return [...colours, getComputedStyle(document.querySelector('.pca-focus-ring')).borderTopColor];
  });
  const [canvas, text, highlight] = system.map(rgbHex);
  // The shares' texts, which the browser draws, lie in these boxes; everything else is the rules'.
  const texts = [1, 2].map(c => ({ x: l.chartWidth + c * l.column - 10, y: (9 + c) * l.row + 19 }));
  const inText = (x, y) => texts.some(b => x >= b.x - 1 && x < b.x + 40 && y >= b.y - 1 && y < b.y + 20);
  const light = new Set(['EFEFEF', 'FFFFFF', 'FFFF00']);
  let other = 0, moved = 0, drawn = 0;
  for (let i = 0; i < forced.length; i += 4) {
    const was = hex(normal, i), now = hex(forced, i), x = (i / 4) % width, y = Math.floor(i / 4 / width);
    if (now !== canvas && now !== text) ++other;
    if (now === text) ++drawn;
    const dark = !light.has(was);
    if (inText(x, y) ? now === text && !dark : (now === text) !== dark) ++moved;
  }
  t.check('forced colours: the picture has the user\'s background and text colours alone',
          canvas !== text && other === 0 && drawn > 1000, `${other} other pixels, ${drawn} in ${text} on ${canvas}`);
  t.check('forced colours: drawn where the normal picture draws, light where it is light', moved === 0,
          `${moved} pixels moved`);
  t.check('forced colours: the chosen point\'s ring in the highlight colour', rgbHex(system[3]) === highlight,
          system.join(' / '));
  if (process.env.PCA_WEB_SHOTS) fs.writeFileSync(path.join(process.env.PCA_WEB_SHOTS, 'forced-colours.png'), (await d.screen(p)).png);
  await page.emulateMedia({ forcedColors: 'none', colorScheme: null });
  await d.until(page, () => document.getElementById('Ramka').getContext('2d').getImageData(0, 0, 1, 1).data[0] === 239);
  t.check('without forced colours the picture is the normal one again', (await d.pictureBytes(p)).equals(normal), 'it differs');
  await t.noProblems('forced colours', p);
  await p.context.close();
}

// The page in a course page's frame of 560 x 500: the caption as a visible title line, and under
// it the picture exactly as the page alone draws it for the height that is left.
async function framedTitle(browser, url, t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pca-frame-'));
  const course = path.join(dir, 'course.html');
  fs.writeFileSync(course, `<!DOCTYPE html><html lang="pl"><head><meta charset="utf-8"><title>Kurs</title></head>
<body style="margin: 0"><iframe src="${url}" width="560" height="500" style="border: 0; display: block" title="pca"></iframe></body></html>`);
  const p = await d.open(browser, url, 560, 500);
  const alone = await p.page.evaluate(() => document.getElementById('pca-caption').getBoundingClientRect().height);
  await p.context.close();
  const c = await browser.open('file://' + course, 560, 500, 1);
  const frame = c.page.frames().find(f => f.url() === url);
  await frame.waitForFunction(() => performance.getEntriesByName('pca-described').length > 0);
  const framed = await frame.evaluate(() => {
    const h = document.getElementById('pca-caption'), r = h.getBoundingClientRect();
    const canvas = document.getElementById('Ramka'), b = canvas.getBoundingClientRect();
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { text: h.textContent, top: r.top, height: r.height, size: parseFloat(getComputedStyle(h).fontSize),
             canvas: [b.top, canvas.width, canvas.height], bytes: btoa(s) };
  });
  const bar = Math.ceil(framed.height);
  if (process.env.PCA_WEB_SHOTS) fs.writeFileSync(path.join(process.env.PCA_WEB_SHOTS, 'framed.png'), await c.page.screenshot());
  t.check('framed: the title line above the chart', framed.text === 'Analiza Składowych Głównych' && framed.top === 0 &&
          framed.size >= 16 && bar >= 16 && alone <= 1, JSON.stringify({ ...framed, bytes: undefined, alone }));
  t.check('framed: the chart under it, for the height left', framed.canvas[0] === bar && framed.canvas[1] === 560 &&
          framed.canvas[2] === 500 - bar, JSON.stringify(framed.canvas));
  await c.context.close();
  const same = await d.open(browser, url, 560, 500 - bar);
  const expected = await d.pictureBytes(same);
  t.check('framed: the picture is the page\'s own at 560 x ' + (500 - bar) + ', pixel for pixel',
          Buffer.from(framed.bytes, 'base64').equals(expected), 'it differs');
  await t.noProblems('framed', same);
  await same.context.close();
  fs.rmSync(dir, { recursive: true, force: true });
}

module.exports = { browserTextSize, forcedColours, framedTitle };
