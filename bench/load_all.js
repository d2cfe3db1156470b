// Fetches every file that "names.json" lists, as a game's loader would, and reports the bytes by leaving the page.
const names = await (await fetch("names.json")).json();
let total = 0;

async function load() {
  while (names.length > 0) {
    const { byteLength } = await (await fetch(names.pop())).arrayBuffer();
    total += byteLength;
  }
}

await Promise.all(Array.from({ length: 16 }, load));
location.href = `loaded:${total}`;
