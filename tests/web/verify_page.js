// The browser side of verify_page.sh: opens the verify page from file:// in headless Chromium
// (puppeteer-core, found through NODE_PATH), hands it each case's result and seed file and
// student number, and compares what it shows with what the program printed.
//
//   node verify_page.js PAGE CASES_TSV OUTPUT_DIR
//
// A case line: label, folder, result file, seed file, student, via (inputs: the two file inputs;
// drop: both files dropped onto the page), the program's exit status, the file of its output.
"use strict";
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const puppeteer = require("puppeteer-core");

const [pagePath, casesPath, outputDir] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const cases = fs.readFileSync(casesPath, "utf8").split("\n").filter(Boolean).map((line) => {
  const [label, folder, rez, dat, student, via, status, expected] = line.split("\t");
  return { label, folder, rez, dat, student, via, status: Number(status), expected };
});

let passed = 0;
let failed = 0;
function check(label, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok ${label}`);
  } else {
    failed++;
    console.log(`FAIL ${label}${detail ? ":\n" + detail : ""}`);
  }
}

// Drops the files (name and base64 bytes) onto the page, as a file manager does.
function dropFiles(files) {
  const transfer = new DataTransfer();
  for (const file of files) {
    const bytes = Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0));
    transfer.items.add(new File([bytes], file.name));
  }
  document.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
}

// The verdict's lines that name the first differing line: "  linia N: se astepta '...'" and
// the "s-a gasit" line under it.
function firstDifferenceLine(text) {
  const match = /^  linia (\d+): se astepta '.*'\n +s-a gasit  '.*'$/m.exec(text);
  return match ? Number(match[1]) : 0;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run"],
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });

  // Every request the page makes: its own file is let through, anything else is refused and
  // counted. Console errors (a refused load, a script error) are counted too.
  const outside = [];
  const errors = [];
  let ownLoads = 0;
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url() === pageUrl) {
      ownLoads++;
      request.continue();
    } else {
      outside.push(request.url().slice(0, 120));
      request.abort();
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));

  let largeMilliseconds = 0;
  for (const test of cases) {
    await page.goto(pageUrl);
    await page.waitForSelector('body[data-ready="1"]');
    if (test.student) await page.type("#student", test.student);
    const rezPath = path.join(test.folder, test.rez);
    const datPath = path.join(test.folder, test.dat);
    let started;
    if (test.via === "drop") {
      const files = [datPath, rezPath].map((file) => ({
        name: path.basename(file),
        base64: fs.readFileSync(file).toString("base64"),
      }));
      started = Date.now();
      await page.evaluate(dropFiles, files);
    } else {
      const [rezInput, datInput] = [await page.$("#rezultate"), await page.$("#seminte")];
      await rezInput.uploadFile(rezPath);
      started = Date.now();
      await datInput.uploadFile(datPath);
    }
    await page.waitForFunction(() => document.getElementById("verdict").dataset.runs === "1");
    const milliseconds = Date.now() - started;
    if (test.label === "3000-students") largeMilliseconds = milliseconds;
    const shown = await page.$eval("#verdict", (element) => ({
      text: element.textContent,
      status: Number(element.dataset.status),
    }));
    const expected = fs.readFileSync(test.expected);
    check(`${test.label}: the page shows what the program prints`,
          Buffer.from(shown.text, "utf8").equals(expected),
          `page:\n${shown.text}\nprogram:\n${expected.toString("utf8")}`);
    check(`${test.label}: status ${test.status}`, shown.status === test.status,
          `the page's status is ${shown.status}`);
    if (test.label === "tampered") {
      check("tampered: the first differing line is line 13", firstDifferenceLine(shown.text) === 13,
            shown.text);
    }
    if (test.label === "three-passes" || test.label === "tampered") {
      const name = test.label === "tampered" ? "alocare-verifica-diferit.png" : "alocare-verifica.png";
      await page.screenshot({ path: path.join(outputDir, name), fullPage: true });
    }
  }
  await browser.close();

  check("no request left the page (and each load of the page itself was seen)",
        outside.length === 0 && ownLoads === cases.length,
        `${ownLoads} loads of the page for ${cases.length} cases; other requests:\n` +
        outside.join("\n"));
  check("no error on the page's console", errors.length === 0, errors.join("\n"));
  const size = fs.statSync(pagePath).size;
  console.log(`verify page: ${size} bytes; 3000 students: ${largeMilliseconds} ms from choosing ` +
              "the files to the verdict");
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
