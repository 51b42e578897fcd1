-- The guide's pages link each other by their Markdown names; the web pages are
-- named .html.
function Link(link)
  link.target = link.target:gsub("^(guide[%w.]*)%.md$", "%1.html")
  return link
end
