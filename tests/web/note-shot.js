// The words of each component's groups, of the help's "now" section and of the note on the last
// edits, as the page's DOM gives them in chromium at 320 px, for four tables: the start, variable
// 1 of observation 1 typed as 0,5, an undo back to the start, then variable 2 of observation 20
// typed as 0,5; with pictures of the note for docs/, closed and opened by a tap.
// Usage: node tests/web/note-shot.js build/web OUTDIR
'use strict';
const fs = require('fs');
const path = require('path');
const d = require('./page-driver');

async function keys(page, list) {
  for (const k of list) await page.keyboard.press(k);
}

// The chart's description, the help's last section and the table's note, as the DOM has them.
async function words(page, step) {
  const description = await page.evaluate(() => {
    const c = document.getElementById('Ramka-chart');
    return document.getElementById(c.getAttribute('aria-describedby')).textContent;
  });
  await keys(page, ['?']);
  const help = await page.evaluate(() => {
    const h = [...document.querySelectorAll('#pca-help h3')].pop();
    const texts = [];
    for (let e = h.nextElementSibling; e && e.tagName !== 'H3'; e = e.nextElementSibling) texts.push(e.textContent);
    return h.textContent + ': ' + texts.join(' ');
  });
  await keys(page, ['Escape', 't']);
  const table = await page.textContent('#pca-table-note');
  await keys(page, ['Escape']);
  const note = await page.textContent('#pca-note');
  console.log(`== ${step}\ndescription: ${description}\nhelp: ${help}\ntable note: ${table}\nnote: ${note}\n`);
}

(async () => {
  const [folder, outdir] = process.argv.slice(2);
  const browser = await d.launch('chromium');
  const p = await d.open(browser, 'file://' + path.resolve(folder, 'pca.html'), 320, 568), page = p.page;
  await words(page, 'the start');
  await keys(page, ['t', '0', ',', '5', 'Enter', 'Escape', 'Alt+o']);
  await words(page, 'variable 1, observation 1 typed as 0,5, then Alt+O');
  fs.writeFileSync(path.join(outdir, 'note-page-320.png'), (await d.screen(p)).png);
  const box = await page.evaluate(() => document.getElementById('pca-note').getBoundingClientRect().toJSON());
  await page.mouse.click(100, box.top + 8);
  fs.writeFileSync(path.join(outdir, 'note-page-320-open.png'), (await d.screen(p)).png);
  await keys(page, ['Control+z']);
  await words(page, 'Ctrl+Z: back to the start');
  await keys(page, ['t', ...Array(19).fill('ArrowDown'), 'ArrowRight', '0', ',', '5', 'Enter', 'Escape', 'Alt+o']);
  await words(page, 'variable 2, observation 20 typed as 0,5, then Alt+O');
  await p.context.close();
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
