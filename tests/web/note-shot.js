// The note on a 320 px page in chromium, as docs/ shows it: after variable 1, observation 1 is
// raised to its strip's top, Alt+O; then the note pointed at, open to its whole text.
// Usage: node tests/web/note-shot.js build/web OUTDIR
'use strict';
const fs = require('fs');
const path = require('path');
const d = require('./page-driver');

(async () => {
  const [folder, outdir] = process.argv.slice(2);
  const browser = await d.launch('chromium');
  const p = await d.open(browser, 'file://' + path.resolve(folder, 'pca.html'), 320, 568);
  const l = d.layout(320, 568);
  await d.drag(p.page, l.x(1), l.stripTop(1) + l.row - 3, l.x(1), l.stripTop(1) - 5);
  await p.page.keyboard.press('Alt+o');
  fs.writeFileSync(path.join(outdir, 'note-page-320.png'), (await d.screen(p)).png);
  const box = await p.page.evaluate(() => document.getElementById('pca-note').getBoundingClientRect().toJSON());
  await p.page.mouse.move(100, box.top + 5);
  fs.writeFileSync(path.join(outdir, 'note-page-320-open.png'), (await d.screen(p)).png);
  console.log(JSON.stringify({ note: await p.page.textContent('#pca-note'), box }));
  await p.context.close();
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
