open [only
close] first [Name] then
two [[Name] x
end [Name] and [
[a [b] c]
[] and []
