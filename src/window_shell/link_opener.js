// Offers the link opener each click that asks for a link to be opened elsewhere.
window.addEventListener("click", (event) => {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;

  const link = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
  if (!link?.href) return;

  const target = link.getAttribute("target") ?? document.querySelector("base[target]")?.target;
  if (target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
  if (!["http:", "https:", "mailto:", "tel:"].includes(link.protocol)) return;

  event.preventDefault();
  // A refusal is not the page's fault, so it must not reach the page as an unhandled rejection.
  window.__qwkBridge.invoke("opener.open_url", { url: link.href }).catch(console.warn);
});
